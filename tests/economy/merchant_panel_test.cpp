/*
 * Drives the merchant screens through a whole deal: a template fills the panel, a row opens the
 * amount dialog, and the answer either changes the bag or raises a toast. Coins, goods and ballast
 * share one bag, so gold, item counts and free capacity affect each other in these tests. A
 * refused deal is checked from several sides, usually gold, pieces, toast text and posted saves,
 * because a half-done deal could pass one check alone. Toasts are cleared just before the step
 * under test so that an exact list can be compared. The last part covers the screen that leads to
 * several merchants.
 */
#include "economy/daily_merchant_manager.h"
#include "economy/merchants_template.h"
#include "economy/multi_merchant_panel.h"
#include "economy/multi_merchant_template.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/button.h"
#include "tests/economy/merchant_fixture.h"
#include "ui/info_title_widget.h"
#include "ui/locked_by_level_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace economy_test;

// Each completed deal posts here once, so the number of bodies tells how many deals were saved,
// and an empty list shows that a refusal stopped before saving.
constexpr const char* kInventoryUpdate = "/character/inventory-update";
// The same text serves three refusals: nothing held at the start, too few pieces left at the
// confirmation, and a sale total too large for an int.
constexpr const char* kNotHeld = "Ops, you don't have this item in your inventory!";

// Names and prices are parallel lists matched by index. Nothing here checks that their lengths
// agree. `onlySeller` is off by default, which leaves selling to the merchant possible.
std::shared_ptr<MerchantsTemplate> Merchant(std::vector<std::string> names, std::vector<int> prices,
                                            bool onlySeller = false) {
    auto m = std::make_shared<MerchantsTemplate>();
    m->avatar = "npc_test";
    m->npcName = "Test Trader";
    m->npcDesc = "Wares.";
    m->onlySeller = onlySeller;
    m->sellingItemNames = std::move(names);
    m->sellingItemsPrice = std::move(prices);
    return m;
}

TEST_F(MerchantTest, AnEditorMerchantShowsItsGoodsCheapestFirstAndOpens) {
    // The goods go in unsorted at 1500, 40 and 300 and must come out as 40, 300 and 1500. Each
    // price has to travel with its name, so the checks below read both from the sorted rows.
    panel->SetInfo(Merchant({"Short Sword", "Wool Cloak", "Bone Dagger"}, {1500, 40, 300}));
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->npcNameText->text(), "Test Trader");
    EXPECT_EQ(panel->descText->text(), "Wares.");
    EXPECT_EQ(panel->avatar->sprite(), "npc_test");
    EXPECT_FALSE(panel->dailyMerchantRefreshButton->activeSelf());
    EXPECT_FALSE(panel->isDailyMerchant);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Wool Cloak", "Bone Dagger", "Short Sword"}));
    // Row 2 is the dearest item and the only one here long enough to need the thousands separator.
    EXPECT_EQ(Rows()[2]->costText->text(), "1,500g");
    EXPECT_EQ(Rows()[0]->costText->text(), "40g");
    EXPECT_EQ(Rows()[1]->typeText->text(), "sword");
}

TEST_F(MerchantTest, TenRowsAPage) {
    std::vector<std::string> names;
    std::vector<int> prices;
    // One name is used twelve times, which shows that duplicates keep rows of their own. The
    // prices fall from 100 to 89, so the input is in exactly the reverse of the expected order.
    for (int i = 0; i < 12; ++i) {
        names.push_back("Wool Cloak");
        prices.push_back(100 - i);
    }
    panel->SetInfo(Merchant(names, prices));
    EXPECT_EQ(Rows().size(), 10u);
    // Sorting comes before paging: the cheapest price, 89, is the last one entered yet opens the
    // first page. The second page is left with 99 and 100.
    EXPECT_EQ(Rows()[0]->currentPrice, 89);
    panel->paginationWidget->OnNextPage();
    test.Step();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[1]->currentPrice, 100);
}

TEST_F(MerchantTest, NamesWithoutAnItemAndPricesWithoutANameAreLeftOutWithAWarning) {
    engine::testing::LogCapture log;
    // Three names meet four prices. Moon Cheese has no item and takes its price 3 with it, and the
    // 9 has no name. That leaves the cloak at 5 and the dagger at 2, so the dagger leads after
    // sorting. The dropped entry must not shift the dagger onto the price 3.
    auto goods = MerchantPanel::GetMerchantItems({"Wool Cloak", "Moon Cheese", "Bone Dagger"}, {5, 3, 2, 9});
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(goods[0].first->id, kDagger);
    EXPECT_EQ(goods[1].first->id, kCloak);
    // Two entries are left out and two warnings are expected. The loop below accepts the missing
    // name in either of them, so their order doesn't matter.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    bool named = false;
    for (const auto& m : log.Messages()) named = named || m.find("Moon Cheese") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(MerchantTest, TheOnlySellerBadgeShowsForItsMerchantAndGoesForTheDailyMerchant) {
    // With a plain cloak in the bag the sell button would normally show, so its absence below can
    // only come from the only-seller setting.
    bag().inventory = {Stack(kCloak)};
    panel->SetInfo(Merchant({"Wool Cloak"}, {40}, true));
    EXPECT_TRUE(panel->onlySellerBadge->activeSelf());
    EXPECT_FALSE(Rows()[0]->sellButton->activeSelf()) << "an only-seller buys nothing";
    // The same panel is filled again without being closed, so everything the previous merchant
    // switched on has to be switched off here. A daily offer also leaves `currentTemplate` null,
    // because it doesn't come from a `MerchantsTemplate`.
    panel->SetInfo(DynamicMerchantTemplate{"npc_daily", "Daily Merchant", "Offer.", {"Wool Cloak"}, {40}});
    EXPECT_FALSE(panel->onlySellerBadge->activeSelf());
    EXPECT_TRUE(panel->dailyMerchantRefreshButton->activeSelf());
    EXPECT_TRUE(panel->isDailyMerchant);
    EXPECT_EQ(panel->currentTemplate, nullptr);
    EXPECT_TRUE(Rows()[0]->isDailyMerchantItem);
    EXPECT_TRUE(Rows()[0]->sellButton->activeSelf());
    // Only the capital M differs from the name above. The comparison is case sensitive, and the
    // refresh button follows its result.
    panel->SetInfo(DynamicMerchantTemplate{"npc", "Daily merchant", "", {"Wool Cloak"}, {40}});
    EXPECT_FALSE(panel->isDailyMerchant) << "the name must match exactly";
    EXPECT_FALSE(panel->dailyMerchantRefreshButton->activeSelf());
}

TEST_F(MerchantTest, TheSellButtonShowsOnlyForPlainCopiesInTheBag) {
    struct Case {
        const char* held;
        // A plain function pointer is enough because none of the lambdas in the table captures
        // anything.
        void (*edit)(PlayerItem&);
        bool shown;
    };
    // Each case changes one field of an otherwise plain cloak, so a failure points at the one
    // property that was not considered. The first case is the control that keeps the button
    // visible.
    const std::vector<Case> cases = {
        {"plain", [](PlayerItem&) {}, true},
        {"socket", [](PlayerItem& p) { p.socketId = kSoulshard; }, false},
        {"charges", [](PlayerItem& p) { p.charges = 3; }, false},
        {"used up", [](PlayerItem& p) { p.isUsedByCharges = true; }, false},
        {"rarity", [](PlayerItem& p) { p.rarity = 2; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        // A new stack is made for each case because the edit changes it in place, and an earlier
        // edit would otherwise carry over.
        auto stack = Stack(kCloak);
        c.edit(*stack);
        bag().inventory = {stack};
        EXPECT_EQ(Row(kCloak, 40)->sellButton->activeSelf(), c.shown);
    }
    bag().inventory.clear();
    EXPECT_FALSE(Row(kCloak, 40)->sellButton->activeSelf());
}

TEST_F(MerchantTest, SalesPayHalfThePriceAndAtLeastOne) {
    struct Case {
        int price;
        int paid;
    };
    // Half is rounded down and then raised to at least 1: 0 and 1 both halve to 0 and pay 1, 3
    // halves to 1, and 1500 pays 750.
    for (const Case c : std::vector<Case>{{0, 1}, {1, 1}, {3, 1}, {1500, 750}}) {
        SCOPED_TRACE(c.price);
        // Assigning the whole bag also throws away the coins of the previous case, so `Gold()`
        // below is the payment of this sale alone.
        bag().inventory = {Stack(kCloak, 2)};
        ForgetToasts();
        Row(kCloak, c.price)->HandleSell();
        ASSERT_TRUE(DialogOpen());
        // The slider's upper end is the amount held, so the dialog can't offer more than the two
        // cloaks.
        EXPECT_EQ(Dialog()->slider->maxValue(), 2);
        Answer(1);
        EXPECT_EQ(Gold(), c.paid);
        EXPECT_EQ(QtyOf(kCloak), 1);
        EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"+" + std::to_string(c.paid) + " gold."}));
    }
    EXPECT_EQ(BodiesOf(kInventoryUpdate).size(), 4u);
}

TEST_F(MerchantTest, SellingWhatTheBagLacksOnlyWarns) {
    auto* row = Row(kCloak, 40);
    // The handler is called directly, without the button that would be hidden for an empty bag. It
    // must therefore check the bag itself and stop before a dialog opens.
    row->HandleSell();
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Toasts(),
              (std::vector<std::pair<std::string, engine::ToastType>>{{kNotHeld, engine::ToastType::Warning}}));
}

TEST_F(MerchantTest, ASaleConfirmedAfterThePiecesLeftTheBagPaysAndRemovesNothing) {
    bag().inventory = {Stack(kCloak, 3)};
    Row(kCloak, 40)->HandleSell();
    // The dialog was opened for three pieces, and now one is left. The amount is tested again at
    // the confirmation, and the sale is refused as a whole: the remaining cloak isn't sold as a
    // partial deal.
    bag().inventory = {Stack(kCloak, 1)};
    ForgetToasts();
    Answer(3);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(QtyOf(kCloak), 1);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{kNotHeld}));
    EXPECT_TRUE(BodiesOf(kInventoryUpdate).empty());
}

TEST_F(MerchantTest, ASaleWhoseCoinsDoNotFitChangesNothing) {
    // Ballast that leaves room for less than the coins of the sale.
    auto ballast = game::testing::MakeItem(7499, "Ballast", 0);
    database.items.push_back(ballast);
    bag().inventory = {Stack(kCloak, 1)};
    // A stack takes half of its `weight` from the capacity, hence the factor 2. With a capacity of
    // C the ballast takes C - 5 and leaves 5, while the sale would pay 20 coins. The cloak must
    // already be in the bag when the capacity is read.
    ballast->weight = 2 * (character->GetCap() - 5);
    bag().inventory.push_back(Stack(7499));
    // Stops the test if the ballast no longer fills the bag, since the refusal below would then
    // have nothing to cause it.
    ASSERT_LT(character->GetCap(), 10);
    Row(kCloak, 40)->HandleSell();
    ForgetToasts();
    Answer(1);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(QtyOf(kCloak), 1);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"This item is too heavy."}));
    EXPECT_TRUE(BodiesOf(kInventoryUpdate).empty());
}

// Each case is short of exactly one thing by exactly one unit: 699 gold with room for everything,
// or the full 700 gold with one unit of capacity missing. This pins both limits and shows which
// toast belongs to which.
TEST_F(MerchantTest, BuyingChecksTheWholeAmountsGoldAndWeightBeforeAnythingChanges) {
    const int unitWeight = database.GetItemById(kCloak)->GetWeight();
    struct Case {
        const char* name;
        int gold;
        int freeCapacity;
        const char* toast;
    };
    // 100 cloaks at 7 gold: 700 gold, 100 × 200 weight.
    const std::vector<Case> cases = {
        {"one gold short", 699, 100 * unitWeight, "Not enough gold."},
        {"one unit too heavy", 700, 100 * unitWeight - 1, "This item is too heavy."},
    };
    auto ballast = game::testing::MakeItem(7499, "Ballast", 0);
    database.items.push_back(ballast);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bag().inventory.clear();
        GiveGold(c.gold);
        // The ballast is one shared item, so it still has the weight of the previous case. It has
        // to weigh nothing while the free capacity is measured, or the new weight would come out
        // wrong.
        ballast->weight = 0;
        bag().inventory.push_back(Stack(7499));
        ballast->weight = 2 * (character->GetCap() - c.freeCapacity);
        ASSERT_EQ(character->GetCap(), c.freeCapacity);
        ForgetToasts();
        Row(kCloak, 7)->HandleBuy();
        EXPECT_EQ(Dialog()->slider->maxValue(), 100);
        Answer(100);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(QtyOf(kCloak), 0);
        EXPECT_EQ(ToastTexts(), (std::vector<std::string>{c.toast}));
    }
    EXPECT_TRUE(BodiesOf(kInventoryUpdate).empty());
}

TEST_F(MerchantTest, BuyingPaysAddsAPlainStackAndSaves) {
    // Four cloaks at 30 cost 120, so 880 of the 1000 gold remain. Payment and new stack go out in
    // a single save.
    GiveGold(1000);
    ForgetToasts();
    Row(kCloak, 30)->HandleBuy();
    EXPECT_TRUE(Dialog()->goldBadge->activeSelf());
    Answer(4);
    EXPECT_EQ(Gold(), 880);
    EXPECT_EQ(QtyOf(kCloak), 4);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"-120 gold."}));
    EXPECT_EQ(BodiesOf(kInventoryUpdate).size(), 1u);
    EXPECT_TRUE(BodiesOf("/character/daily-merchant-update").empty()) << "a city merchant's row";
}

TEST_F(MerchantTest, APurchasePaidFromOneBigCoinNearTheLimitStillAddsTheStack) {
    // The change of 30 from one 10,000 coin is 169 coins, heavier than the cloak.
    auto ballast = game::testing::MakeItem(7499, "Ballast", 0);
    database.items.push_back(ballast);
    // Only one big coin is available, so paying 30 breaks it into 9,970 gold of change: 99 coins
    // of 100 and 70 of 1. The free capacity fits the cloak exactly before payment, but no longer
    // afterwards. Once the deal has been accepted, the stack must go in without a second capacity
    // test.
    bag().inventory = {Stack(kCrystalCoin, 1), Stack(7499)};
    const int cloak = database.GetItemById(kCloak)->GetWeight();
    ballast->weight = 2 * (character->GetCap() - cloak);
    ASSERT_EQ(character->GetCap(), cloak);
    Row(kCloak, 30)->HandleBuy();
    Answer(1);
    EXPECT_EQ(Gold(), 9970);
    EXPECT_EQ(QtyOf(kCloak), 1);
    EXPECT_EQ(BodiesOf(kInventoryUpdate).size(), 1u);
}

TEST_F(MerchantTest, ATotalBeyondTheIntRangeIsNotEnoughGold) {
    GiveGold(5000);
    ForgetToasts();
    // 30,000,000 × 100 is 3,000,000,000, above the int limit of 2,147,483,647. Wrapped to 32 bits
    // it would be negative and pass as affordable, so the total has to be worked out in a wider
    // type or checked first.
    Row(kCloak, 30'000'000)->HandleBuy();
    Answer(100);
    EXPECT_EQ(Gold(), 5000);
    EXPECT_EQ(QtyOf(kCloak), 0);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Not enough gold."}));
}

TEST_F(MerchantTest, ASaleTotalBeyondTheIntRangeIsRefused) {
    bag().inventory = {Stack(kCloak, 100)};
    // Half of 60,000,000 is 30,000,000, and a hundred of those make 3,000,000,000, too much for an
    // int. The single price still fits, so only the total can trigger the refusal.
    Row(kCloak, 60'000'000)->HandleSell();
    ForgetToasts();
    Answer(100);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(QtyOf(kCloak), 100);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{kNotHeld}));
}

TEST_F(MerchantTest, TheRefreshTakesTenTokensForANewOffer) {
    // A fixed seed makes the drawn offer repeatable. The hook is static and outlives this test,
    // which is why the last line puts an unseeded generator back.
    DailyMerchantManager::makeGenerator = [] { return engine::SystemRandom(3); };
    panel->SetInfo(DynamicMerchantTemplate{"npc_daily", "Daily Merchant", "Offer.", {"Short Sword"}, {50}});
    // Nine tokens are one short of the cost of ten. The dialog still opens, and the shortage is
    // reported only after the confirmation.
    character->tokens = 9;
    panel->HandleRefreshDailyMerchantItems();
    EXPECT_EQ(Dialog()->confirmText->text(), "Are you sure to refresh Daily Merchant items?");
    Dialog()->HandleConfirm();
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"Not enough Tokens!", engine::ToastType::Error}}));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Short Sword"})) << "the offer stays";
    EXPECT_TRUE(Paths().empty());

    character->tokens = 12;
    panel->HandleRefreshDailyMerchantItems();
    Dialog()->HandleConfirm();
    EXPECT_EQ(character->tokens, 2);
    EXPECT_EQ(BodiesOf("/character/base-update").size(), 1u);
    auto posted = BodiesOf("/character/daily-merchant-update");
    ASSERT_EQ(posted.size(), 1u);
    // The list sent to the server must be the one the manager now holds, otherwise the saved offer
    // and the visible one would differ.
    EXPECT_EQ(posted[0]["dailyMerchant"], engine::json::Json(DailyMerchantManager::currentItemList));
    EXPECT_EQ(RowNames().size(), DailyMerchantManager::currentItemList.size());
    EXPECT_TRUE(panel->isDailyMerchant);
    DailyMerchantManager::makeGenerator = [] { return engine::SystemRandom(); };
}

// Adds the group screen to the merchant fixture and registers it beside the single-merchant panel.
// It starts with only one card, so a group of two has to make another.
class MultiMerchantTest : public MerchantTest {
protected:
    MultiMerchantTest() {
        multi = BuildPanel<MultiMerchantPanel>(registry->gameObject(), "multiMerchantPanel");
        BuildMultiMerchantPanelParts(multi, 1);
        registry->multiMerchantPanel = multi;
        test.Step();
    }
    MultiMerchantPanel* multi = nullptr;
};

TEST_F(MultiMerchantTest, CardsShowTheirMerchantsAndLockThoseAboveTheLevel) {
    auto group = std::make_shared<MultiMerchantTemplate>();
    auto smith = Merchant({"Short Sword"}, {50});
    smith->npcName = "Smith";
    auto sage = Merchant({"Wool Cloak"}, {40});
    sage->npcName = "Sage";
    sage->avatar = "npc_sage";
    // The second field is the required level, 0 for the smith and 30 for the sage. The text
    // "unused" must not reach the card: the second icon is taken from the merchant's own avatar.
    group->entities = {{smith, 0, "bg1", "i1", "unused", "Smith"}, {sage, 30, "bg2", "i2", "unused", "Sage"}};
    multi->SetInfo(group);
    EXPECT_TRUE(multi->gameObject()->activeSelf());
    ASSERT_EQ(multi->infoTitleWidgets.size(), 2u) << "a card is made for each merchant";
    auto* open = multi->infoTitleWidgets[0].get();
    auto* locked = multi->infoTitleWidgets[1].get();
    EXPECT_EQ(locked->titleGo->text(), "Sage");
    EXPECT_EQ(locked->subtitleGo->text(), "Wares.");
    EXPECT_EQ(locked->backgroundGo->sprite(), "bg2");
    EXPECT_EQ(locked->icon1Go->sprite(), "i2");
    EXPECT_EQ(locked->icon2Go->sprite(), "npc_sage");
    EXPECT_TRUE(locked->lockedByLevelWidget->gameObject()->activeSelf());
    EXPECT_EQ(locked->lockedByLevelWidget->levelText->text(), "Unlocked from level 30");
    EXPECT_FALSE(locked->openButton->Click()) << "the lock covers the open button";
    EXPECT_FALSE(open->lockedByLevelWidget->gameObject()->activeSelf());

    // The click itself is the step under test: it closes the group screen and hands the smith's
    // template to the merchant panel.
    ASSERT_TRUE(open->openButton->Click());
    EXPECT_FALSE(multi->gameObject()->activeSelf());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->npcNameText->text(), "Smith");

    auto small = std::make_shared<MultiMerchantTemplate>();
    small->entities = {{sage, 0, "", "", "", "Sage"}};
    // A smaller group reuses the existing cards. The second card stays in the list and is only
    // hidden, so index 1 is still valid afterwards.
    multi->SetInfo(small);
    EXPECT_TRUE(multi->infoTitleWidgets[0]->gameObject()->activeSelf());
    EXPECT_FALSE(multi->infoTitleWidgets[1]->gameObject()->activeSelf()) << "unused cards are hidden";
}

}  // namespace
