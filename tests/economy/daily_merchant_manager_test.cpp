/*
 * Rolls, fetches and buys from the daily merchant against a small item database and canned server
 * replies. A roll picks names from the database, keeps them in a static list and posts them; a
 * fetch takes the names from the server and posts nothing. Both end as a merchant template, which
 * the panel turns into rows sorted by price. The generator, the offer list and the time zone are
 * state of the whole process, so the fixture sets them before a test's body runs.
 */
#include "economy/daily_merchant_manager.h"

#include "engine/testing/log_capture.h"
#include "tests/economy/merchant_fixture.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace economy_test;

// Rolled and reduced offers are posted to the first path. The second is read by a fetch and ends
// in the id of the character that the replies below name.
constexpr const char* kOfferUpdate = "/character/daily-merchant-update";
constexpr const char* kOffer = "/character/daily-merchant/c1";

// Gives each test a fixed random seed, an empty offer, a database holding just the coins, and UTC
// as local time. The destructor puts back the unseeded generator and the zone, since both would
// outlast the test.
class DailyMerchantTest : public MerchantTest {
protected:
    DailyMerchantTest() {
        // The manager asks this function for a generator, and each call returns a new one with the
        // same seed, so equal calls draw equal picks.
        DailyMerchantManager::makeGenerator = [] { return engine::SystemRandom(11); };
        // The list is static, so names rolled by an earlier test would still be in it.
        DailyMerchantManager::currentItemList.clear();
        OnlyCoins();
        // The renewal time shows in local time.
        const char* zone = getenv("TZ");
        // Copied into a string because the pointer from getenv may no longer be valid after the
        // setenv below.
        savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // The C library takes over a changed TZ for local time once tzset has run.
        tzset();
    }
    ~DailyMerchantTest() override {
        DailyMerchantManager::makeGenerator = [] { return engine::SystemRandom(); };
        if (savedZone_) setenv("TZ", savedZone_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    // Leaves the three coins in the database. They never count as goods: the offers expected below
    // hold no coin.
    void OnlyCoins() {
        std::erase_if(database.items, [](const auto& item) {
            return item->id != kGoldCoin && item->id != kPlatinumCoin && item->id != kCrystalCoin;
        });
    }

    // An armor value of 1 is what makes the item count as equipment. Without it an item can enter
    // the offer only through its recipe name.
    std::shared_ptr<GameItem> Add(int id, const std::string& name, int price, bool wearable = true) {
        auto item = game::testing::MakeItem(id, name, 100);
        item->serverPrice = price;
        if (wearable) item->armor = 1;
        database.items.push_back(item);
        return item;
    }
    // The level is derived from experience, so this sets the experience that belongs to it.
    void AtLevel(int level) { character->exp = game::testing::ExpOfLevel(level); }
    // Returns a copy, which stays as it is when a later roll or purchase changes the static list.
    static std::vector<std::string> Offer() { return DailyMerchantManager::currentItemList; }

private:
    // Empty when TZ was not set at all; the destructor then unsets it instead of leaving an empty
    // value behind.
    std::optional<std::string> savedZone_;
};

// Both price bounds are exclusive. At level 10 the cap is 1500, so 1499 is offered while 1500 and
// 0 are not; at level 11 the cap is already 5500.
TEST_F(DailyMerchantTest, TheCapGrowsWithTheLevelAndAnItemAtTheCapIsNeverOffered) {
    struct Case {
        int level;
        int cap;
    };
    // The levels lie on both sides of each step: 10 and 11, 19 and 20, 29 and 30, 69 and 70.
    for (const Case c : std::vector<Case>{{1, 1500},
                                          {10, 1500},
                                          {11, 5500},
                                          {19, 5500},
                                          {20, 21000},
                                          {29, 21000},
                                          {30, 70000},
                                          {69, 70000},
                                          {70, 95000}}) {
        SCOPED_TRACE(c.level);
        AtLevel(c.level);
        // Stops here if the experience gives another level, as the cap would then be compared with
        // the wrong row.
        ASSERT_EQ(character->GetCurrentLevel(), c.level);
        EXPECT_EQ(DailyMerchantManager::GetMaxItemPriceByPlayerLevel(), c.cap);
        // Removes the items of the previous level. Its 1499 item would otherwise still be under
        // the next cap of 5500 and join the offer.
        OnlyCoins();
        Add(1, "below", c.cap - 1);
        Add(2, "at", c.cap);
        Add(3, "free", 0);
        DailyMerchantManager::GetMerchantTemplate();
        EXPECT_EQ(Offer(), (std::vector<std::string>{"below"}));
    }
}

// Recipes are known by their name in either case and skip the price bounds, so 0 and 90000 both
// pass. The stone has a fair price but is not wearable, so it is left out.
TEST_F(DailyMerchantTest, RecipesComeFirstAtAnyPriceAndTheRestIsWearableEquipment) {
    Add(1, "helm", 100);
    Add(2, "crafting recipe: helm", 0, false);
    Add(3, "stone", 10, false);
    Add(4, "Crafting Recipe: Axe", 90000, false);
    auto merchant = DailyMerchantManager::GetMerchantTemplate();
    const auto offer = Offer();
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(offer[2], "helm");
    // The order of the two recipes is drawn, so the check looks for the part of the word that both
    // spellings share.
    for (int i = 0; i < 2; ++i) EXPECT_NE(offer[i].find("rafting"), std::string::npos);
    EXPECT_EQ(merchant.sellingItemNames, offer);
    EXPECT_EQ(merchant.npcName, "Daily Merchant");
    EXPECT_EQ(merchant.npcDesc,
              "New rare-quality items every day. As you grow stronger, I\u2019ll bring you even better gear!");
    EXPECT_EQ(BodiesOf(kOfferUpdate).size(), 1u);
    EXPECT_EQ(BodiesOf(kOfferUpdate)[0]["dailyMerchant"], engine::json::Json(Offer()));

    // The template keeps recipes first, but the panel orders by price: the free recipe, the helm
    // at 100, then the recipe at 90000.
    panel->SetInfo(merchant);
    std::vector<int> prices;
    for (auto* row : Rows()) prices.push_back(row->currentPrice);
    EXPECT_EQ(prices, (std::vector<int>{0, 100, 90000})) << "the panel sorts by price";
}

// Six pieces and one recipe give 4 + 1 = 5 names: the three places that recipes leave open are not
// filled with more equipment.
TEST_F(DailyMerchantTest, AtMostFourOfEachKindAndFewerWhenFewerExist) {
    for (int i = 0; i < 6; ++i) Add(100 + i, "piece " + std::to_string(i), 10 + i);
    Add(200, "crafting recipe: one", 5, false);
    DailyMerchantManager::GetMerchantTemplate();
    const auto offer = Offer();
    ASSERT_EQ(offer.size(), 5u);
    EXPECT_EQ(offer[0], "crafting recipe: one");
    auto pieces = std::vector<std::string>(offer.begin() + 1, offer.end());
    // Sorted first because std::unique compares neighbours only.
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(std::unique(pieces.begin(), pieces.end()), pieces.end()) << "distinct";

    // With no candidates the roll still replaces the previous five names, with an empty list.
    OnlyCoins();
    DailyMerchantManager::GetMerchantTemplate();
    EXPECT_TRUE(Offer().empty());
}

// The picks are pointers into the source, so the comparisons below are about identity and order,
// not about equal names.
TEST_F(DailyMerchantTest, RandomPicksAreDistinctReplayWithTheirSeedAndTakeAllWhenFewer) {
    std::vector<std::shared_ptr<const GameItem>> source;
    for (int i = 0; i < 10; ++i) source.push_back(Add(i, "i" + std::to_string(i), 1));
    auto first = DailyMerchantManager::GetRandomUniqueItems(source, 4);
    auto again = DailyMerchantManager::GetRandomUniqueItems(source, 4);
    EXPECT_EQ(first, again) << "a fixed generator replays";
    ASSERT_EQ(first.size(), 4u);
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    DailyMerchantManager::makeGenerator = [] { return engine::SystemRandom(12); };
    // Asking for all ten gives the same members, so only the order can differ. This rests on a
    // seed whose draw is not the source order.
    EXPECT_NE(DailyMerchantManager::GetRandomUniqueItems(source, 10), source) << "the order is drawn";
    // A count above the source size is cut to the ten items there are, without repeats.
    EXPECT_EQ(DailyMerchantManager::GetRandomUniqueItems(source, 20).size(), 10u);
    EXPECT_TRUE(DailyMerchantManager::GetRandomUniqueItems({}, 4).empty());
}

// The time is printed month first in local time, and the fixture's UTC keeps its hour the same on
// any machine.
TEST_F(DailyMerchantTest, AFetchedOfferShowsWithItsRenewalTime) {
    Add(1, "helm", 100);
    Add(2, "boots", 60);
    server.SetReply(kOffer, 200,
                    R"({"success":true,"message":null,"data":{"characterId":"c1","dailyMerchant":["helm","boots"],)"
                    R"("refreshAt":"2031-05-04T03:02:01"}})");
    Await(DailyMerchantManager::RenderDailyMerchant());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(panel->isDailyMerchant);
    EXPECT_EQ(panel->descText->text(),
              "New rare-quality items every day. As you grow stronger, I\u2019ll bring you "
              "even better gear! Daily Merchant offer refresh at: 05/04/2031 03:02:01");
    // Rows go by price, 60 before 100, while the static list below keeps the server's order.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"boots", "helm"}));
    EXPECT_EQ(Offer(), (std::vector<std::string>{"helm", "boots"}));
    // The server already knows this offer, so nothing is posted back.
    EXPECT_TRUE(BodiesOf(kOfferUpdate).empty());
}

// An answer without a record and a server error take the same way: roll, post, show. The helm is
// the sole candidate, which makes the rolled offer known.
TEST_F(DailyMerchantTest, NoRecordOrAFailedFetchRollsPostsAndShowsANewOffer) {
    Add(1, "helm", 100);
    for (const auto& reply : std::vector<std::pair<int, std::string>>{
             {200, R"({"success":true,"message":null,"data":null})"}, {500, "down"}}) {
        SCOPED_TRACE(reply.first);
        // Hidden again, or the second round would pass on the panel that the first one opened.
        panel->gameObject()->SetActive(false);
        server.SetReply(kOffer, reply.first, reply.second);
        // Posts add up over the rounds, so each round counts from where it began.
        const size_t before = BodiesOf(kOfferUpdate).size();
        Await(DailyMerchantManager::RenderDailyMerchant());
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_EQ(panel->descText->text().find("refresh at"), std::string::npos) << "a rolled offer has no time";
        EXPECT_EQ(RowNames(), (std::vector<std::string>{"helm"}));
        EXPECT_EQ(BodiesOf(kOfferUpdate).size(), before + 1);
    }
}

TEST_F(DailyMerchantTest, AFetchedNameWithoutAnItemIsLeftOutWithAWarning) {
    Add(1, "helm", 100);
    // Must exist before the render, which is when the warning is written.
    engine::testing::LogCapture log;
    server.SetReply(
        kOffer, 200,
        R"({"success":true,"message":null,"data":{"characterId":"c1","dailyMerchant":["ghost blade","helm"],)"
        R"("refreshAt":"2031-05-04T03:02:01"}})");
    Await(DailyMerchantManager::RenderDailyMerchant());
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"helm"}));
    bool named = false;
    for (const auto& w : log.Of(engine::LogType::Warning))
        named = named || w.message.find("ghost blade") != std::string::npos;
    EXPECT_TRUE(named);
}

// A purchase takes one name off the offer whatever the amount. From helm, boots, helm the first
// helm goes, leaving boots, helm; dropping the last one would have left helm, boots.
TEST_F(DailyMerchantTest, BuyingFiveRemovesTheNameOnceAndShowsTheOfferAgain) {
    Add(1, "helm", 100);
    Add(2, "boots", 60);
    // Five helms at 100 cost 500, so the gold is not what limits the purchase.
    GiveGold(1000);
    server.SetReply(
        kOffer, 200,
        R"({"success":true,"message":null,"data":{"characterId":"c1","dailyMerchant":["helm","boots","helm"],)"
        R"("refreshAt":"2031-05-04T03:02:01"}})");
    Await(DailyMerchantManager::RenderDailyMerchant());
    // Set before buying because the purchase fetches the offer again, and the canned reply does
    // not follow what was posted.
    server.SetReply(kOffer, 200,
                    R"({"success":true,"message":null,"data":{"characterId":"c1","dailyMerchant":["boots","helm"],)"
                    R"("refreshAt":"2031-05-04T03:02:01"}})");
    auto rows = Rows();
    auto helm = std::find_if(rows.begin(), rows.end(), [](auto* r) { return r->itemNameText->text() == "helm"; });
    ASSERT_NE(helm, rows.end());
    (*helm)->HandleBuy();
    Answer(5);
    // Lets the post and the second fetch finish before their results are read.
    Settle();
    auto posted = BodiesOf(kOfferUpdate);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["dailyMerchant"], engine::json::Json(std::vector<std::string>{"boots", "helm"}));
    EXPECT_EQ(Offer(), (std::vector<std::string>{"boots", "helm"}));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"boots", "helm"}));
    EXPECT_EQ(QtyOf(1), 5);
    int fetches = 0;
    for (const auto& p : Paths()) fetches += p == kOffer;
    // One fetch for the first display and one after the purchase.
    EXPECT_EQ(fetches, 2);
}

}  // namespace
