/*
 * Follows a token purchase in the store from the tap to the refreshed daily count. A tap checks
 * tokens and then the daily limit before it opens the dialog. The confirmation probes the
 * connection, tests again, spends the tokens, adds the item and posts the changes, and the limits
 * are then fetched once more. The counts on the cards come only from the server, whereas the token
 * label changes at once. Held replies stop the purchase at a chosen point so that the state in
 * between can be checked.
 */
#include "economy/store_panel.h"

#include "economy/store_item_widget.h"
#include "economy/token_store_entry.h"
#include "engine/core/game_object.h"
#include "tests/support/player_fixture.h"
#include "ui/build_panel.h"
#include "ui/game_controller.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace game;
using namespace game::testing::items;

// The path ends with the id of the test character, so it has to match the `characterId` that
// purchases send.
constexpr const char* kLimits = "/character/daily-store-limit/c1";
constexpr const char* kBought = "/character/store-bought";
constexpr const char* kBase = "/character/base-update";
constexpr const char* kLimitText =
    "You have reached the daily purchase limit for this item. The limit resets 24 hours after the purchase.";

// Builds a reply that mentions a single item. Cards for other items are thereby left out, which
// must read as zero bought.
std::string LimitsReply(int itemId, int bought) {
    return R"({"success":true,"message":null,"data":{"items":[{"itemId":)" + std::to_string(itemId) +
           R"(,"totalBought":)" + std::to_string(bought) + "}]}}";
}

class StorePanelTest : public game::testing::PlayerTest {
protected:
    StorePanelTest() {
        // The connection probe is pointed at the test server, so purchases count as online unless
        // a test changes the address.
        GameSettings::Current().internetProbeUrl = server.server.BaseUrl() + "/";
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        auto* registryObject = engine::GameObject::Create("UiController");
        registryObject->AddComponent<UiController>();
        panel = BuildPanel<StorePanel>(registryObject, "storePanel");
        // Each entry gives item, token price and daily limit: the sword costs 10 and can be bought
        // 3 times, the shield costs 50 and can be bought once.
        BuildStorePanelParts(panel, {{kSword, 10, 3}, {kShield, 50, 1}});
        auto* hubObject = engine::GameObject::Create("PopupController");
        hub = hubObject->AddComponent<PopupController>();
        hub->confirmWidget = PopupConfirmWidgetPrefab(hubObject)->GetComponent<PopupConfirmWidget>();
        test.Step();
        // By default the server reports no purchases. A test that needs other counts replaces this
        // reply before it opens the store or before the next fetch.
        server.SetReply(kLimits, 200, R"({"success":true,"message":null,"data":{"items":[]}})");
        character->tokens = 100;
    }

    StoreItemWidget* Card(size_t i) const { return panel->storeItemWidgets[i].get(); }
    PopupConfirmWidget* Dialog() const { return hub->confirmWidget.get(); }
    bool DialogOpen() const { return Dialog()->gameObject()->activeSelf(); }
    void OpenStore() {
        panel->Open();
        Settle();
    }
    int QtyOf(int itemId) {
        int qty = 0;
        for (const auto& stack : bag().inventory)
            if (stack->ItemId() == itemId) qty += stack->qty;
        return qty;
    }
    int CountOf(const std::string& path) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& p : Paths()) n += p == path;
        return n;
    }

    GameController* controller = nullptr;
    StorePanel* panel = nullptr;
    PopupController* hub = nullptr;
};

TEST_F(StorePanelTest, CardsShowTheirPriceAndANeverBoughtCountOfZero) {
    OpenStore();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Card(0)->costText->text(), "10 T");
    EXPECT_EQ(Card(0)->itemNameText->text(), "Short Sword");
    EXPECT_EQ(Card(0)->typeText->text(), "sword");
    EXPECT_EQ(Card(0)->dailyLimitText->text(), "0/3");
    EXPECT_EQ(Card(1)->dailyLimitText->text(), "0/1");
    EXPECT_EQ(panel->tokensText->text(), "100");
    EXPECT_EQ(panel->storeItemWidgets[1]->gameObject()->name(), "storeItemWidgets1");
}

TEST_F(StorePanelTest, TooFewTokensRefuseBeforeTheLimitIsLookedAt) {
    server.SetReply(kLimits, 200, LimitsReply(kShield, 1));
    OpenStore();
    // Both reasons to refuse apply: 49 tokens are one short of 50, and the shield's limit of 1 is
    // used up. The single toast shows that tokens are checked first.
    character->tokens = 49;
    Card(1)->HandleBuy();
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"Not enough Tokens!", engine::ToastType::Error}}));
    EXPECT_FALSE(DialogOpen());
}

TEST_F(StorePanelTest, AReachedLimitRefusesWithTheLimitText) {
    server.SetReply(kLimits, 200, LimitsReply(kSword, 3));
    OpenStore();
    EXPECT_EQ(Card(0)->dailyLimitText->text(), "3/3");
    Card(0)->HandleBuy();
    EXPECT_EQ(Toasts(),
              (std::vector<std::pair<std::string, engine::ToastType>>{{kLimitText, engine::ToastType::Error}}));
    EXPECT_FALSE(DialogOpen());
}

TEST_F(StorePanelTest, APurchaseSpendsAddsPostsAndShowsTheServersCount) {
    OpenStore();
    // Holding this request freezes the purchase after the tokens are spent and before the counts
    // are fetched again.
    auto& gate = server.Hold(kBase);
    Card(0)->HandleBuy();
    EXPECT_EQ(Dialog()->confirmText->text(), "Are you sure to buy this item?");
    // Set after the store has loaded its first counts, so this answer reaches only the fetch that
    // follows the purchase.
    server.SetReply(kLimits, 200, LimitsReply(kSword, 1));
    Dialog()->HandleConfirm();
    ASSERT_TRUE(test.RunUntilReal([&] { return character->tokens == 90; }));
    EXPECT_EQ(panel->tokensText->text(), "90") << "the label drops at once";
    EXPECT_EQ(QtyOf(kSword), 1);
    EXPECT_EQ(Card(0)->dailyLimitText->text(), "0/3") << "the count comes from the server";
    gate.Open();
    Settle();
    EXPECT_EQ(Card(0)->dailyLimitText->text(), "1/3");
    auto bought = BodiesOf(kBought);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["itemId"], kSword);
    EXPECT_EQ(bought[0]["characterId"], "c1");
    EXPECT_EQ(BodiesOf(kBase)[0]["tokens"], 90);
    EXPECT_EQ(BodiesOf("/character/inventory-update").size(), 1u);
    // One fetch belongs to opening the store and one to the finished purchase.
    EXPECT_EQ(CountOf(kLimits), 2);
    EXPECT_FALSE(panel->isPurchaseRunning);
}

TEST_F(StorePanelTest, WithoutAConnectionNothingChanges) {
    OpenStore();
    // The address changes only after the store has loaded, so the probe is what fails. It runs
    // before anything is spent, and the running flag must be cleared on this way out too, or later
    // taps would be ignored.
    GameSettings::Current().internetProbeUrl = "http://127.0.0.1:1/";
    Card(0)->HandleBuy();
    Dialog()->HandleConfirm();
    Settle();
    EXPECT_EQ(character->tokens, 100);
    EXPECT_EQ(QtyOf(kSword), 0);
    EXPECT_EQ(CountOf(kBought), 0);
    EXPECT_EQ(CountOf(kBase), 0);
    EXPECT_FALSE(panel->isPurchaseRunning) << "the store takes purchases again";
}

TEST_F(StorePanelTest, AFailingLimitsRequestClosesThePanel) {
    server.SetReply(kLimits, 500, "down");
    OpenStore();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // A reply with status 200 can still report a failure in its body. Both kinds close the panel,
    // since without counts the limits can't be shown.
    server.SetReply(kLimits, 200, R"({"success":false,"message":"no","data":null})");
    OpenStore();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(StorePanelTest, APurchaseTooHeavySpendsNothing) {
    OpenStore();
    auto ballast = game::testing::MakeItem(7499, "Ballast", 0);
    database.items.push_back(ballast);
    bag().inventory = {Stack(7499)};
    // Leaves one unit of free capacity, too little for the sword. The weight is tested before the
    // tokens are taken, so there is nothing to give back.
    ballast->weight = 2 * (character->GetCap() - 1);
    Card(0)->HandleBuy();
    Dialog()->HandleConfirm();
    Settle();
    EXPECT_EQ(character->tokens, 100);
    EXPECT_EQ(QtyOf(kSword), 0);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"This item is too heavy."}));
    EXPECT_EQ(CountOf(kBought), 0);
}

TEST_F(StorePanelTest, TapsDuringAPurchaseDoNothing) {
    OpenStore();
    auto& gate = server.Hold(kBase);
    Card(0)->HandleBuy();
    Dialog()->HandleConfirm();
    ASSERT_TRUE(test.RunUntilReal([&] { return character->tokens == 90; }));
    // The 90 tokens would cover either card and neither limit is reached, so the silence comes
    // from the running purchase and not from another refusal.
    Card(0)->HandleBuy();
    Card(1)->HandleBuy();
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(ToastTexts().empty());
    gate.Open();
    Settle();
    EXPECT_EQ(character->tokens, 90);
    EXPECT_EQ(CountOf(kBought), 1);
    Card(0)->HandleBuy();
    EXPECT_TRUE(DialogOpen()) << "taps count again once the counts are back";
}

TEST_F(StorePanelTest, TokensSpentWhileTheProbeRanAreTestedAgain) {
    OpenStore();
    // The hold sits between the confirmation and the spending. Tokens drop from 100 to 5 in that
    // gap, so the check made at the tap no longer holds and has to be repeated after the probe.
    auto& probe = server.Hold("/");
    Card(0)->HandleBuy();
    Dialog()->HandleConfirm();
    character->tokens = 5;
    probe.Open();
    Settle();
    EXPECT_EQ(character->tokens, 5);
    EXPECT_EQ(QtyOf(kSword), 0);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Not enough Tokens!"}));
    EXPECT_EQ(CountOf(kBought), 0);
}

TEST_F(StorePanelTest, ACardTheReplyLeavesOutShowsZero) {
    server.SetReply(kLimits, 200, LimitsReply(kSword, 2));
    OpenStore();
    EXPECT_EQ(Card(0)->dailyLimitText->text(), "2/3");
    // The sword had 2 purchases in the previous reply and is missing from this one. Its count must
    // return to 0, so every opening has to reset the cards that the reply doesn't mention.
    server.SetReply(kLimits, 200, LimitsReply(kShield, 1));
    OpenStore();
    EXPECT_EQ(Card(0)->dailyLimitText->text(), "0/3");
    EXPECT_EQ(Card(0)->totalBoughts, 0);
    EXPECT_EQ(Card(1)->dailyLimitText->text(), "1/1");
}

}  // namespace
