/*
 * Checks the market panel from loading to closing: the own-store block, the paged cards, and
 * claiming or closing a store. Opening the market leads to a request for the character's own store
 * and one for a page of stores, and the tests script either to succeed, fail or come back without
 * data. Claim and close are then judged by the toasts, by which panels stay open, and by whether a
 * request was sent at all. The character is "c1" throughout, and its store exists only when a test
 * sets it.
 */
#include <string>
#include <vector>

#include "model/helper.h"
#include "tests/economy/market_fixture.h"

namespace {

using namespace market_test;

// The closing part of both messages: it stands alone when no gold came in and follows "You have
// earned 80g. " when some did.
const std::string kDepot = "You can find your gold and items in your depot in the city.";

// `count` stores "s0".. with `totalCount` 23 on every page asked for.
json Page(int first, int count, int total) {
    // Ids and names run on from first, so Page(20, 3, 23) holds P20 to P22. The total is passed
    // separately because a page carries fewer stores than it reports.
    json stores = json::array();
    for (int i = first; i < first + count; ++i) stores.push_back(StoreJson("s" + std::to_string(i), "P" + std::to_string(i)));
    return {{"stores", stores}, {"totalCount", total}};
}

class MarketPanelTest : public MarketTest {
protected:
    // Every page repeats the full total, 10 + 10 + 3 = 23, so the pager gets the same number of
    // pages whichever page it is read from.
    void ServeThreePages() {
        stores.ReplyData("/player-store/1", Page(0, 10, 23));
        stores.ReplyData("/player-store/2", Page(10, 10, 23));
        stores.ReplyData("/player-store/3", Page(20, 3, 23));
    }
    // The own store of the character with `sold` of 4 pelts sold at 20 each.
    void OwnStore(int sold) { stores.Store("c1", StoreJson("c1", "Tester", json::array({Listing(kPelt, 4 - sold, 20, sold)}))); }
    void OpenMarket() {
        // SetInfo is awaited and then settled, so that replies still being handled have reached
        // the widgets before a test reads them.
        Await(market->SetInfo(1));
        Settle();
    }
};

TEST_F(MarketPanelTest, WithoutAStoreTheBlockShowsOnlyTheOpenButtonAndOpeningShowsAnEmptyOwnStore) {
    // No store is set for "c1", so the server answers success with null data, which is a different
    // case from the failed request tested further down.
    OpenMarket();
    EXPECT_TRUE(market->gameObject()->activeSelf());
    EXPECT_EQ(market->earningsText->text(), "0g");
    EXPECT_FALSE(Shown(market->earningsWrapper));
    EXPECT_FALSE(Shown(market->claimStoreButton));
    EXPECT_FALSE(Shown(market->cancelStoreButton));
    EXPECT_TRUE(Shown(market->openStoreButton));

    // The server still has no store to return, so the name, the id and the empty item list shown
    // below have to be made up on the client from the character.
    market->HandleOpenStore();
    Settle();
    ASSERT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(screen->playerNameText->text(), "Tester");
    EXPECT_EQ(screen->textBadge->text(), "Your store");
    EXPECT_TRUE(Shown(screen->actionsWrapper));
    for (int i = 0; i < PlayerStorePanel::kSlots; ++i) EXPECT_EQ(Look(i), "empty") << i;
    ASSERT_TRUE(screen->currentPlayerStoreEntity.has_value());
    EXPECT_EQ(screen->currentPlayerStoreEntity->characterId, "c1");
    EXPECT_TRUE(screen->currentPlayerStoreEntity->items.empty());
}

TEST_F(MarketPanelTest, AnOwnStoreShowsItsEarningsAndItsButtons) {
    // Three of four pelts sold at 20 each give the 60g expected below. The pelt still on offer
    // does not count.
    OwnStore(3);
    OpenMarket();
    EXPECT_TRUE(Shown(market->earningsWrapper));
    EXPECT_EQ(market->earningsText->text(), "60g");
    EXPECT_TRUE(Shown(market->claimStoreButton));
    EXPECT_TRUE(Shown(market->cancelStoreButton));
    EXPECT_TRUE(Shown(market->openStoreButton));
}

TEST_F(MarketPanelTest, EarningsAreSummedWithoutWrapping) {
    PlayerStoreEntity store;
    // The true sum is 3,000,000,000, above the int limit, and the expected text is the limit
    // itself, 2,147,483,647. Earnings are thus capped for display, not shown in full.
    store.items = {PlayerStoreItemEntity{.qty = 0, .price = 1'500'000'000, .qtySold = 1},
                   PlayerStoreItemEntity{.qty = 0, .price = 1'500'000'000, .qtySold = 1}};
    // Two sales of 1.5 billion would wrap an int to a negative amount.
    EXPECT_EQ(MarketPanel::EarningsText(store), Helper::FormatPrice(2'147'483'647) + "g");
}

TEST_F(MarketPanelTest, TwentyThreeStoresMakeThreePagesOfTenTenAndThree) {
    ServeThreePages();
    OpenMarket();
    EXPECT_EQ(ShownCards().size(), 10u);
    EXPECT_EQ(PagerText(), "1/3");
    EXPECT_EQ(market->widgets[0]->playerNameText->text(), "P0 store");
    market->paginationWidget->OnNextPage();
    Settle();
    EXPECT_EQ(ShownCards().size(), 10u);
    EXPECT_EQ(market->widgets[0]->playerNameText->text(), "P10 store");
    market->paginationWidget->OnNextPage();
    Settle();
    // The first two pages lit ten cards, so seven of them must be hidden again for the last page.
    EXPECT_EQ(ShownCards(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(market->widgets[2]->playerNameText->text(), "P22 store");
    EXPECT_EQ(PagerText(), "3/3");
}

TEST_F(MarketPanelTest, ARefreshFromPageTwoShowsPageOneAndAsksTheTotalOfPageTwo) {
    ServeThreePages();
    OpenMarket();
    market->paginationWidget->OnNextPage();
    Settle();
    ASSERT_EQ(market->widgets[0]->playerNameText->text(), "P10 store");
    // Notes the length of the log so that only the requests caused by the refresh are compared
    // below.
    const size_t before = Sent().size();
    Await(market->Refresh());
    Settle();
    EXPECT_EQ(market->widgets[0]->playerNameText->text(), "P0 store");
    EXPECT_EQ(PagerText(), "1/3");
    std::vector<std::string> paths;
    auto all = Sent();
    for (size_t i = before; i < all.size(); ++i) paths.push_back(all[i].path);
    // The order is part of the check: the own store, then the page that was open, which supplies
    // the total, and last page 1, which supplies the cards.
    EXPECT_EQ(paths, (std::vector<std::string>{"/player-store/get-store", "/player-store/2", "/player-store/1"}));
}

TEST_F(MarketPanelTest, CardsShowTheOwnerTheDescriptionAndTheShortDate) {
    stores.ReplyData("/player-store/1", {{"stores", json::array({StoreJson("m1", "Mira")})}, {"totalCount", 1}});
    OpenMarket();
    ASSERT_EQ(ShownCards(), (std::vector<int>{0}));
    PlayerStoreWidget& card = *market->widgets[0].get();
    EXPECT_EQ(card.playerNameText->text(), "Mira store");
    EXPECT_EQ(card.storeDescText->text(), "Pelts and tusks");
    EXPECT_EQ(card.dateText->text(), "12/27/2026");

    // The store's items are set only now, after the card was filled from the page. Opening the
    // card must therefore fetch the store by its id, and as "m1" is not the player's own id the
    // badge reads "Player store".
    stores.Store("m1", StoreJson("m1", "Mira", json::array({Listing(kPelt, 3, 40)})));
    card.HandleOpen();
    Settle();
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(screen->playerNameText->text(), "Mira");
    EXPECT_EQ(screen->textBadge->text(), "Player store");
}

TEST_F(MarketPanelTest, AFailedOwnStoreRequestShowsTheOpenButtonOnly) {
    // The failure hits only the own-store request. The panel must still open, and with no store
    // known it offers nothing to claim or cancel.
    stores.Reply("/player-store/get-store", 500, "{}");
    OpenMarket();
    EXPECT_TRUE(market->gameObject()->activeSelf());
    EXPECT_FALSE(market->_playerStoreEntity.has_value());
    EXPECT_FALSE(Shown(market->claimStoreButton));
    EXPECT_FALSE(Shown(market->cancelStoreButton));
    EXPECT_TRUE(Shown(market->openStoreButton));
}

TEST_F(MarketPanelTest, AFailedPageLeavesTheCardsEmptyWithThePanelOpen) {
    stores.Reply("/player-store/1", 500, "{}");
    OpenMarket();
    EXPECT_TRUE(market->gameObject()->activeSelf());
    // No cards rather than leftover ones: a failed page must not leave placeholder cards visible.
    EXPECT_TRUE(ShownCards().empty());
}

// One row of the table below: the gold in the server's close reply, the toasts expected for it in
// order, and whether the market is still open afterwards.
struct CloseCase {
    const char* name;
    int totalGold;
    std::vector<std::string> toasts;
    bool marketOpen;
};

TEST_F(MarketPanelTest, ClosingTheStoreTellsWhereTheGoldWentAndClosesTheMarketOnlyWithoutEarnings) {
    const std::vector<CloseCase> cases = {
        {"no earnings", 0, {kDepot}, false},
        {"earnings", 80, {"You have earned 80g. " + kDepot}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is sold in either case, so the 80g of the second can only come from the
        // totalGold of the close reply and not from the listings the client knows.
        OwnStore(0);
        OpenMarket();
        Await(market->OpenPlayerStore("c1"));
        ASSERT_TRUE(screen->gameObject()->activeSelf());
        stores.ReplyData("/player-store/close", {{"totalGold", c.totalGold}});
        ForgetToasts();
        Await(market->HandleCloseStore());
        Settle();
        EXPECT_EQ(ToastTexts(), c.toasts);
        EXPECT_EQ(market->gameObject()->activeSelf(), c.marketOpen);
        EXPECT_FALSE(screen->gameObject()->activeSelf());
        // The log keeps growing over the cases, so the newest close request is the one compared.
        ASSERT_FALSE(Sent("/player-store/close").empty());
        EXPECT_EQ(Sent("/player-store/close").back().body, (json{{"characterId", "c1"}}));
    }
}

TEST_F(MarketPanelTest, ClaimingWithEarningsTellsAndClosesTheMarketAndWithoutEarningsOnlyReloads) {
    OwnStore(2);
    OpenMarket();
    Await(market->OpenPlayerStore("c1"));
    // A positive total gives the message and shuts both panels. The zero total further down gives
    // no message, shuts the store screen alone and loads the market again.
    stores.ReplyData("/player-store/claim", {{"totalGold", 40}});
    ForgetToasts();
    Await(market->HandleClaimStore());
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"You have earned 40g. " + kDepot});
    EXPECT_FALSE(market->gameObject()->activeSelf());
    EXPECT_FALSE(screen->gameObject()->activeSelf());

    // The successful claim closed the market, so it has to be opened again before the second half.
    OpenMarket();
    Await(market->OpenPlayerStore("c1"));
    stores.ReplyData("/player-store/claim", {{"totalGold", 0}});
    // Page 1 has already been requested by both openings, so a reload shows only as a growth of
    // this count.
    const size_t pagesBefore = Sent("/player-store/1").size();
    ForgetToasts();
    Await(market->HandleClaimStore());
    Settle();
    EXPECT_TRUE(ToastTexts().empty());
    EXPECT_TRUE(market->gameObject()->activeSelf());
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_GT(Sent("/player-store/1").size(), pagesBefore) << "the market was not reloaded";
}

TEST_F(MarketPanelTest, AClaimOrCloseReplyWithoutDataShowsNoMessage) {
    for (const char* path : {"/player-store/claim", "/player-store/close"}) {
        SCOPED_TRACE(path);
        OwnStore(1);
        OpenMarket();
        // The refusal carries null data, so there is no total to report. It must not be read as a
        // total of 0, which for a close would give the depot message and shut the market.
        stores.Reply(path, 404, MarketServer::Refusal("You have no store."));
        ForgetToasts();
        Await(std::string(path) == "/player-store/claim" ? market->HandleClaimStore() : market->HandleCloseStore());
        Settle();
        // The text after << is evaluated only when the check fails, so indexing the list here does
        // not touch an empty one.
        EXPECT_TRUE(ToastTexts().empty()) << ToastTexts()[0];
        EXPECT_TRUE(market->gameObject()->activeSelf());
        // Each path is tried once in this test, so a count of 1 also shows that the refusal was
        // not followed by a retry.
        EXPECT_EQ(Sent(path).size(), 1u);
    }
}

TEST_F(MarketPanelTest, AnOwnStoreRecordOfAnotherCharacterIsNotClaimedOrClosed) {
    // The record is answered for "c1" but names another owner. The mismatch is caught before
    // anything is sent, with one toast for each attempt.
    stores.Store("c1", StoreJson("someone-else", "Other", json::array({Listing(kPelt, 1, 20, 1)})));
    OpenMarket();
    ForgetToasts();
    Await(market->HandleClaimStore());
    Await(market->HandleCloseStore());
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"something went wrong...", "something went wrong..."}));
    EXPECT_TRUE(Sent("/player-store/claim").empty());
    EXPECT_TRUE(Sent("/player-store/close").empty());
}

TEST_F(MarketPanelTest, ClaimAndCloseWithNoStoreAnywhereDoNothing) {
    OpenMarket();
    ForgetToasts();
    Await(market->HandleClaimStore());
    Await(market->HandleCloseStore());
    // Having no store is a quiet case, unlike a store with the wrong owner, which gives a toast.
    EXPECT_TRUE(ToastTexts().empty());
    EXPECT_TRUE(Sent("/player-store/claim").empty());
    EXPECT_TRUE(Sent("/player-store/close").empty());
}

// The first listing makes the store after the market was loaded without one.
TEST_F(MarketPanelTest, AFirstListingFollowedByTheScreensCloseButtonClosesTheStore) {
    OpenMarket();
    OpenOwnEmptyStore();
    bag().AddToInventory(Stack(kPelt, 2));
    // Takes the first stack of the bag, so the pelts just added must be the only thing in it.
    Pick(0, bag().inventory[0], 2);
    Price(0, "30");
    // Both replies are set before the listing is added: one answers the listing itself, the other
    // lets a later get-store request find the store that now exists.
    stores.ReplyData("/player-store/store", Listing(kPelt, 2, 30));
    stores.Store("c1", StoreJson("c1", "Tester", json::array({Listing(kPelt, 2, 30)})));
    Await(Slot(0).HandleAdd());
    ASSERT_EQ(Sent("/player-store/store").size(), 1u);
    stores.ReplyData("/player-store/close", {{"totalGold", 0}});
    ForgetToasts();
    // The market was loaded when there was no store, so relying on what it knew then would end as
    // in the test above, with nothing sent. The close must notice the new store.
    Await(screen->HandleCloseStore());
    EXPECT_EQ(Sent("/player-store/close").size(), 1u);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{kDepot});
}

}  // namespace
