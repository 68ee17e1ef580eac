/*
 * Exercises a player's store screen against a test server that keeps stores by id, records
 * requests and can delay or refuse a reply. A store opened under the id "c1" is the character's
 * own and allows listing, while other ids give the buyer's view. Listing and buying follow the
 * same path: local checks, a request, a change to the bag, and a reload of the store. Replies and
 * stored data must be in place before the action that reads them. Several tests stop a request
 * halfway to fix the order of these steps.
 */
#include <optional>
#include <string>
#include <vector>

#include "tests/economy/market_fixture.h"

namespace {

using namespace market_test;

// Adds ways to open either kind of store and to read the result back. The ids matter: "c1" is the
// character itself, so it alone leads to the owner's view.
class PlayerStorePanelTest : public MarketTest {
protected:
    // Another's store "m1" with `items`, shown on the screen.
    void OpenMirasStore(json items) {
        // The store has to be on the server before the screen opens, because opening fetches it by
        // id.
        stores.Store("m1", StoreJson("m1", "Mira", std::move(items)));
        Await(market->OpenPlayerStore("m1"));
    }
    void OpenOwnStore(json items) {
        stores.Store("c1", StoreJson("c1", "Tester", std::move(items)));
        Await(market->OpenPlayerStore("c1"));
    }
    // The probe only says which item to look for. Its own amount of 1 has no effect on the total
    // that comes back.
    int BagPieces(int itemId) {
        auto probe = Stack(itemId, 1);
        return bag().GetItemQty(*probe);
    }
    // Sums up the screen as one word for each slot, so that a whole layout, including slots that
    // should stay untouched, is compared at once.
    std::vector<std::string> Looks() {
        std::vector<std::string> looks;
        for (int i = 0; i < PlayerStorePanel::kSlots; ++i) looks.push_back(Look(i));
        return looks;
    }
    // The `true` lets the stack in whatever the capacity is, so a test's starting gold can't be
    // turned away for its weight.
    void GiveGold(int coins) { bag().AddToInventory(Stack(kGoldCoin, coins), true); }
};

TEST_F(PlayerStorePanelTest, AListingAtTwiceTheServerPriceIsAllowedAndAboveItIsNot) {
    OpenOwnEmptyStore();
    bag().AddToInventory(Stack(kGem, 2));
    Pick(0, bag().inventory[0], 1);
    // The gem's limit is 1,000, twice its server price, so 1001 is the smallest price refused. The
    // refusal keeps the picked gem in the slot, which is why only the price is typed again below.
    Price(0, "1001");
    ForgetToasts();
    Await(Slot(0).HandleAdd());
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"Maximum price of this item is 1,000", engine::ToastType::Normal}}));
    EXPECT_TRUE(Sent("/player-store/store").empty());

    Price(0, "1000");
    // The reply is prepared only now: the first attempt must end before it reaches the server.
    stores.ReplyData("/player-store/store", Listing(kGem, 1, 1000));
    Await(Slot(0).HandleAdd());
    ASSERT_EQ(Sent("/player-store/store").size(), 1u);
    EXPECT_EQ(Sent("/player-store/store")[0].body["itemEntity"]["price"], 1000);
}

TEST_F(PlayerStorePanelTest, ListingFiveOfTwelveLeavesSevenAndShowsTheOwnListing) {
    OpenOwnEmptyStore();
    bag().AddToInventory(Stack(kPelt, 12));
    Pick(0, bag().inventory[0], 5);
    EXPECT_EQ(Slot(0).itemNameText->text(), "wolf pelt");
    Price(0, "40");
    // Two answers are needed: one to the listing request and one, from the stored data, to the
    // reload that then draws the slot as an own listing.
    stores.ReplyData("/player-store/store", Listing(kPelt, 5, 40));
    stores.Store("c1", StoreJson("c1", "Tester", json::array({Listing(kPelt, 5, 40)})));
    ForgetToasts();
    Await(Slot(0).HandleAdd());
    EXPECT_EQ(BagPieces(kPelt), 7);
    EXPECT_EQ(Slot(0).itemNameText->text(), "5x wolf pelt");
    // The second number is the pieces left plus the pieces sold, here 5 + 0, and not just what is
    // still on sale.
    EXPECT_EQ(Slot(0).soldText->text(), "0x / 5x");
    EXPECT_EQ(Look(0), "own");
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Your item has been added to the store."});
    auto sent = Sent("/player-store/store");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, (json{{"itemEntity", Listing(kPelt, 5, 40)}, {"characterId", "c1"}}));
    // The bag went to the server after the pieces left it.
    auto saves = Sent("/character/inventory-update");
    ASSERT_FALSE(saves.empty());
}

TEST_F(PlayerStorePanelTest, AListingWithTwoOfFiveSoldReadsForTheOwnerAndForOthers) {
    // The listing has 3 pieces left and 2 sold, so the owner reads "2x / 5x". Both views name the
    // remaining 3, since that is what can still be bought.
    OpenOwnStore(json::array({Listing(kPelt, 3, 40, 2)}));
    EXPECT_EQ(Slot(0).soldText->text(), "2x / 5x");
    EXPECT_EQ(Slot(0).itemNameText->text(), "3x wolf pelt");
    EXPECT_FALSE(Shown(Slot(0).buyButton));
    EXPECT_EQ(Slot(0).priceText->text(), "40");

    OpenMirasStore(json::array({Listing(kPelt, 3, 40, 2)}));
    EXPECT_EQ(Look(0), "sale");
    EXPECT_EQ(Slot(0).itemNameText->text(), "3x wolf pelt");
    EXPECT_TRUE(Shown(Slot(0).buyButton));
    EXPECT_FALSE(Shown(screen->earningsWrapper));
    EXPECT_FALSE(Shown(screen->actionsWrapper));
    // A buyer may look at the item but gets none of the actions meant for items in one's own bag.
    EXPECT_EQ(Slot(0).uiInventoryItem->currentType, UiInventoryButtonType::PreviewOnly);
    EXPECT_EQ(Slot(0).uiInventoryItem->GetCurrentPlayerItem()->qty, 3);
}

TEST_F(PlayerStorePanelTest, AnOwnStoreOfThreeListingsShowsThemAndFiveEmptySlots) {
    // Only the middle listing has sales: 4 × 20 gives the 80 gold of earnings. It has no pieces
    // left, yet it keeps its slot in the owner's view.
    OpenOwnStore(json::array({Listing(kPelt, 1, 10), Listing(kGem, 0, 20, 4), Listing(kPelt, 2, 30)}));
    EXPECT_EQ(Looks(), (std::vector<std::string>{"own", "own", "own", "empty", "empty", "empty", "empty", "empty"}));
    EXPECT_EQ(screen->earningsText->text(), "80g");
    EXPECT_EQ(Slot(1).soldText->text(), "4x / 4x");
}

TEST_F(PlayerStorePanelTest, OneUnitIsBoughtWithoutThePicker) {
    GiveGold(100);
    OpenMirasStore(json::array({Listing(kPelt, 1, 40), Listing(kGem, 2, 5)}));
    stores.ReplyData("/player-store/buy", Listing(kPelt, 0, 40, 1));
    ForgetToasts();
    Slot(0).HandleBuy();
    // `HandleBuy` gives nothing to wait for, so the test lets the started purchase run to its end
    // before looking at the requests.
    Settle();
    EXPECT_FALSE(hub->confirmWidget->gameObject()->activeSelf());
    auto sent = Sent("/player-store/buy");
    ASSERT_EQ(sent.size(), 1u);
    // `characterId` names the owner of the store, "m1", and not the buyer.
    EXPECT_EQ(sent[0].body, (json{{"itemEntity", Listing(kPelt, 1, 40)}, {"characterId", "m1"}}));
    EXPECT_EQ(bag().GetTotalGold(), 60);
    EXPECT_EQ(BagPieces(kPelt), 1);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"-40 gold."});
}

TEST_F(PlayerStorePanelTest, MoreUnitsAreBoughtThroughTheAmountPicker) {
    GiveGold(100);
    OpenMirasStore(json::array({Listing(kPelt, 3, 20)}));
    Slot(0).HandleBuy();
    ASSERT_TRUE(hub->confirmWidget->gameObject()->activeSelf());
    EXPECT_EQ(hub->confirmWidget->confirmText->text(), "Select amount:");
    // Opening the picker sends nothing. The request goes out only after the confirmation, with the
    // slider's amount: 2 × 20 takes 40 of the 100 gold.
    EXPECT_TRUE(Sent("/player-store/buy").empty());
    hub->confirmWidget->slider->SetValue(2);
    hub->confirmWidget->HandleConfirm();
    Settle();
    auto sent = Sent("/player-store/buy");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["itemEntity"]["qty"], 2);
    EXPECT_EQ(bag().GetTotalGold(), 60);
    EXPECT_EQ(BagPieces(kPelt), 2);
}

TEST_F(PlayerStorePanelTest, BuyingTheLastUnitLeavesTheOpenScreenEmptyWithTheWarning) {
    GiveGold(100);
    OpenMirasStore(json::array({Listing(kPelt, 1, 40)}));
    stores.ReplyData("/player-store/buy", Listing(kPelt, 0, 40, 1));
    // Buying doesn't change the stored test data by itself, so the sold-out state is put there for
    // the reload that follows the purchase.
    stores.Store("m1", StoreJson("m1", "Mira", json::array({Listing(kPelt, 0, 40, 1)})));
    ForgetToasts();
    Await(Slot(0).Buy(1));
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"-40 gold.", "This shop is now empty and will soon be vacated."}));
    // A store that runs empty while it is being viewed stays open with its slots hidden. Closing
    // it here would take the screen away from the buyer in the middle of a purchase.
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(Looks(), std::vector<std::string>(PlayerStorePanel::kSlots, "hidden"));
}

TEST_F(PlayerStorePanelTest, ARefusedListingEmptiesItsSlotAndLeavesTheBag) {
    OpenOwnEmptyStore();
    bag().AddToInventory(Stack(kPelt, 4));
    Pick(0, bag().inventory[0], 4);
    Price(0, "9");
    // The pieces may leave the bag only once the server has accepted the listing. After this
    // refusal all 4 pelts are still there and no inventory save goes out, while the slot drops its
    // pick.
    stores.Reply("/player-store/store", 400, MarketServer::Refusal("Your store is full."));
    ForgetToasts();
    Await(Slot(0).HandleAdd());
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"Your store is full.", engine::ToastType::Error}}));
    EXPECT_EQ(BagPieces(kPelt), 4);
    EXPECT_EQ(Look(0), "empty");
    EXPECT_EQ(Slot(0).embedItemWidget->currentPlayerItem, nullptr);
    EXPECT_EQ(Slot(0).itemNameText->text(), "---");
    EXPECT_TRUE(Sent("/character/inventory-update").empty());
}

TEST_F(PlayerStorePanelTest, ARefusedPurchaseShowsTheMessageAndTakesNoGold) {
    GiveGold(100);
    OpenMirasStore(json::array({Listing(kPelt, 1, 40)}));
    // Gold is taken only after a successful reply, so a listing that somebody else bought first
    // costs nothing.
    stores.Reply("/player-store/buy", 404, MarketServer::Refusal("This item is no longer for sale."));
    ForgetToasts();
    Await(Slot(0).Buy(1));
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"This item is no longer for sale.", engine::ToastType::Error}}));
    EXPECT_EQ(bag().GetTotalGold(), 100);
    EXPECT_EQ(BagPieces(kPelt), 0);
    // The screen was reloaded all the same.
    EXPECT_EQ(Sent("/player-store/get-store").size(), 2u);
}

TEST_F(PlayerStorePanelTest, NotEnoughGoldSendsNothing) {
    GiveGold(30);
    OpenMirasStore(json::array({Listing(kPelt, 1, 40)}));
    ForgetToasts();
    Await(Slot(0).Buy(1));
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Not enough gold."});
    EXPECT_TRUE(Sent("/player-store/buy").empty());
}

TEST_F(PlayerStorePanelTest, AddRefusesInOrderNothingPickedNoPriceUsedUpGoldAndTheMaximum) {
    struct Case {
        const char* name;
        // An empty function means that no item is picked. The stacks are built inside the loop, so
        // each case gets its own after the store is open.
        std::function<std::shared_ptr<PlayerItem>()> stack;  // none: nothing picked
        std::string price;
        std::string toast;
    };
    const std::vector<Case> cases = {
        {"nothing picked", nullptr, "50", "You need to select item first."},
        {"price 0 before used up", [&] {
             auto ring = Stack(kDodgeRing);
             ring->isUsedByCharges = true;
             return ring;
         }, "0", "Price of selected item must be higher then 0."},
        {"used up before gold", [&] {
             auto ring = Stack(kDodgeRing);
             ring->isUsedByCharges = true;
             return ring;
         }, "50", "This item is destroyed"},
        {"gold", [&] { return Stack(kGoldCoin, 5); }, "50", "You cannot sell gold."},
        {"maximum", [&] { return Stack(kGem); }, "1200", "Maximum price of this item is 1,000"},
    };
    OpenOwnEmptyStore();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the pick left by the previous refusal. Without this the case with nothing picked
        // would depend on its position in the table.
        Slot(0).SetAsEmpty();
        if (c.stack) {
            auto stack = c.stack();
            bag().inventory.push_back(stack);
            Pick(0, stack, stack->qty);
        }
        Price(0, c.price);
        ForgetToasts();
        Await(Slot(0).HandleAdd());
        EXPECT_EQ(ToastTexts(), std::vector<std::string>{c.toast});
    }
    EXPECT_TRUE(Sent("/player-store/store").empty());
}

// The picker hands each slot a copy: two slots may pick the same pieces.
TEST_F(PlayerStorePanelTest, TwoSlotsPickingTheSameStackListItOnlyOnce) {
    OpenOwnEmptyStore();
    bag().AddToInventory(Stack(kPelt, 5));
    Pick(0, bag().inventory[0], 5);
    Pick(1, bag().inventory[0], 5);
    Price(0, "10");
    Price(1, "10");
    stores.ReplyData("/player-store/store", Listing(kPelt, 5, 10));
    // The first listing's reload is still on its way when the second slot is added.
    auto& reload = stores.Hold("/player-store/get-store");
    auto first = Slot(0).HandleAdd();
    // The empty bag is the signal that the server has accepted the first listing. Only then does
    // the second slot hold a copy of pieces that no longer exist.
    ASSERT_TRUE(test.RunUntilReal([&] { return BagPieces(kPelt) == 0; }));
    ForgetToasts();
    Await(Slot(1).HandleAdd());
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"Ops, you don't have this item in your inventory!", engine::ToastType::Warning}}));
    EXPECT_EQ(Look(1), "empty");
    EXPECT_EQ(Slot(1).embedItemWidget->currentPlayerItem, nullptr);
    // The first listing can finish only after its reload is let through, so the gate opens before
    // the wait.
    reload.Open();
    Await(std::move(first));
    EXPECT_EQ(Sent("/player-store/store").size(), 1u);
}

TEST_F(PlayerStorePanelTest, APriceThatIsNoWholeNumberInTheIntRangeIsNoPrice) {
    struct Case {
        const char* text;
        std::optional<int> price;
    };
    // Only digits count, so signs and trailing letters are refused, while leading zeros are fine
    // and "050" reads as 50. The pair 2147483647 and 2147483648 marks the exact upper limit of an
    // int.
    for (const Case& c : std::vector<Case>{{"", std::nullopt},
                                           {"-3", std::nullopt},
                                           {"12a", std::nullopt},
                                           {"+5", std::nullopt},
                                           {"99999999999", std::nullopt},
                                           {"2147483648", std::nullopt},
                                           {"2147483647", 2147483647},
                                           {"050", 50}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlayerStoreItemWidget::ReadPrice(c.text), c.price);
    }
    OpenOwnEmptyStore();
    bag().AddToInventory(Stack(kPelt, 5));
    // Text that gives no price is treated like a price of 0 and shows the same toast. The bag is
    // unchanged after each refusal, so its first stack can be picked again.
    for (const char* typed : {"", "-3", "99999999999"}) {
        SCOPED_TRACE(typed);
        Pick(0, bag().inventory[0], 1);
        Price(0, typed);
        ForgetToasts();
        Await(Slot(0).HandleAdd());
        EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Price of selected item must be higher then 0."});
    }
    EXPECT_TRUE(Sent("/player-store/store").empty());
}

TEST_F(PlayerStorePanelTest, APurchaseTheBagCannotCarrySendsNothing) {
    GiveGold(100);
    // The price of 10 is well within the 100 gold, so only the weight can stop this purchase.
    OpenMirasStore(json::array({Listing(kAnvil, 1, 10)}));
    ForgetToasts();
    Await(Slot(0).Buy(1));
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"This item is too heavy."});
    EXPECT_TRUE(Sent("/player-store/buy").empty());
    EXPECT_EQ(bag().GetTotalGold(), 100);
}

TEST_F(PlayerStorePanelTest, APaidPurchaseEntersTheBagWhateverTheCapacityDidMeanwhile) {
    GiveGold(100);
    OpenMirasStore(json::array({Listing(kPelt, 1, 40)}));
    stores.ReplyData("/player-store/buy", Listing(kPelt, 0, 40, 1));
    auto& gate = stores.Hold("/player-store/buy");
    auto buying = Slot(0).Buy(1);
    // Once the purchase is the latest request, the local checks for gold and weight are behind it.
    // The test for an empty list protects `back()`.
    ASSERT_TRUE(test.RunUntilReal([&] { return !stores.Requests().empty() && stores.Requests().back().path == "/player-store/buy"; }));
    // The bag fills up while the server sells.
    bag().AddToInventory(Stack(kAnvil), true);
    ASSERT_LT(character->GetCap(), 0);
    gate.Open();
    Await(std::move(buying));
    EXPECT_EQ(BagPieces(kPelt), 1);
    EXPECT_EQ(bag().GetTotalGold(), 60);
}

TEST_F(PlayerStorePanelTest, ATotalBeyondTheIntRangeIsNotEnoughGold) {
    GiveGold(100);
    // Three pieces at 1,000,000,000 make 3,000,000,000, which doesn't fit in an int. A wrapped
    // total would be negative and look affordable with 100 gold.
    OpenMirasStore(json::array({Listing(kPelt, 3, 1'000'000'000)}));
    ForgetToasts();
    Await(Slot(0).Buy(3));
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Not enough gold."});
    EXPECT_TRUE(Sent("/player-store/buy").empty());
    EXPECT_EQ(bag().GetTotalGold(), 100);
}

TEST_F(PlayerStorePanelTest, ListingsOfUnknownItemsAreLeftOut) {
    // The unknown item comes first on purpose: it must leave no gap, so the pelt moves up into
    // slot 0.
    OpenOwnStore(json::array({Listing(kUnknown, 2, 10), Listing(kPelt, 1, 10)}));
    EXPECT_EQ(Looks()[0], "own");
    EXPECT_EQ(Slot(0).itemNameText->text(), "1x wolf pelt");
    EXPECT_EQ(Looks()[1], "empty");

    // The plain close avoids a market reload, which would break the check at the end that only
    // store requests were sent.
    screen->CloseWithoutRefresh();
    ForgetToasts();
    // With its single listing left out, this store counts as empty and isn't opened at all, unlike
    // one that sells out while it is on the screen.
    OpenMirasStore(json::array({Listing(kUnknown, 2, 10)}));
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"This shop is now empty and will soon be vacated."});
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    // Nothing goes back to the server for them.
    for (const auto& s : Sent()) EXPECT_EQ(s.path, "/player-store/get-store");
}

TEST_F(PlayerStorePanelTest, NoStoreShowsTheEmptyStore) {
    // Nothing is stored under this id. That differs from a store without usable listings: the
    // screen does open, with placeholder texts and without the owner's actions.
    Await(market->OpenPlayerStore("gone"));
    ASSERT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(screen->playerNameText->text(), "Empty");
    EXPECT_EQ(screen->earningsText->text(), "0g");
    EXPECT_FALSE(Shown(screen->actionsWrapper));
    EXPECT_EQ(Looks(), std::vector<std::string>(PlayerStorePanel::kSlots, "empty"));
}

TEST_F(PlayerStorePanelTest, TheCloseButtonReloadsTheMarketAndThePlainCloseDoesNot) {
    OpenOwnEmptyStore();
    screen->CloseWithoutRefresh();
    // Gives an unwanted reload time to show up. Checking right after the close could pass before
    // the request was sent.
    Settle();
    EXPECT_TRUE(Sent("/player-store/1").empty());
    OpenOwnEmptyStore();
    screen->Close();
    Settle();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_FALSE(Sent("/player-store/1").empty());
    EXPECT_TRUE(market->gameObject()->activeSelf());
}

}  // namespace
