/*
 * Checks three things about the city's badges: their order and type under the city object, the
 * panel and template a tap leads to, and how the cityView of the main interface scene is shown and
 * hidden. The first two tests build a bare cityView and let AddEconomyCityBadges fill it from a
 * MerchantsContent; the third builds the whole scene. Tests that tap first step the engine once
 * after building.
 */
#include "app/economy_city_badges.h"

#include "app/city_badge_widget.h"
#include "app/main_interface_controller.h"
#include "app/ui_controller_prefab.h"
#include "economy/depot_panel.h"
#include "economy/merchant_panel.h"
#include "economy/multi_merchant_panel.h"
#include "model/editor_content.h"
#include "tests/support/shell_fixture.h"
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using EconomyCityBadgesTest = shell_test::ShellTest;

// Sets the name alone and makes a new object on each call, so the pointer comparisons further down
// can tell one merchant from another.
std::shared_ptr<game::MerchantsTemplate> Merchant(const std::string& name) {
    auto m = std::make_shared<game::MerchantsTemplate>();
    m->npcName = name;
    return m;
}

TEST_F(EconomyCityBadgesTest, OneBadgePerMerchantAndMultiMerchantInOrderThenTheThreeFixedOnes) {
    game::MerchantsContent content;
    content.merchants = {Merchant("Smith"), Merchant("Herbalist")};
    content.multiMerchants = {std::make_shared<game::MultiMerchantTemplate>()};
    auto* city = engine::Instantiate([](engine::GameObject* p) { return engine::GameObject::Create("cityView", p); });
    game::AddEconomyCityBadges(*city, content);

    struct Expected {
        std::string name;
        game::CityBadgeType type;
    };
    // Two merchants and one multi merchant give 2 + 1 + 3 = 6 children. The number in a name
    // restarts at 0 for each kind, so the third child is multiMerchantBadge0.
    const std::vector<Expected> expected = {
        {"merchantBadge0", game::CityBadgeType::Merchant},
        {"merchantBadge1", game::CityBadgeType::Merchant},
        {"multiMerchantBadge0", game::CityBadgeType::MultiMerchant},
        {"dailyMerchantBadge", game::CityBadgeType::DailyMerchant},
        {"depotBadge", game::CityBadgeType::Depot},
        {"marketBadge", game::CityBadgeType::PlayerMarket},
    };
    // Must stop the test on a mismatch, because the loop indexes the children by the length of the
    // expected list.
    ASSERT_EQ(city->children().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        auto& child = *city->children()[i];
        EXPECT_EQ(child.name(), expected[i].name);
        ASSERT_NE(child.GetComponent<game::CityBadgeWidget>(), nullptr);
        EXPECT_EQ(child.GetComponent<game::CityBadgeWidget>()->type, expected[i].type);
    }
    // Comparing shared pointers compares addresses: a badge holding an equal copy of the template
    // would fail here.
    EXPECT_EQ(city->children()[1]->GetComponent<game::CityBadgeWidget>()->merchantsTemplate, content.merchants[1]);
    EXPECT_EQ(city->children()[2]->GetComponent<game::CityBadgeWidget>()->multiMerchantTemplate,
              content.multiMerchants[0]);
}

TEST_F(EconomyCityBadgesTest, BadgesOpenTheirPanelsWithTheirOwnTemplates) {
    engine::Instantiate(game::UiControllerPrefab);
    game::MerchantsContent content;
    content.merchants = {Merchant("Smith"), Merchant("Herbalist")};
    content.multiMerchants = {std::make_shared<game::MultiMerchantTemplate>()};
    auto* city = engine::Instantiate([](engine::GameObject* p) { return engine::GameObject::Create("cityView", p); });
    game::AddEconomyCityBadges(*city, content);
    te.Step();
    auto* r = game::UiController::Instance();

    // The second badge is tapped on purpose: if the badges all carried the first template, badge 0
    // would not show it.
    ASSERT_TRUE(ui.Tap("merchantBadge1"));
    EXPECT_TRUE(r->merchantPanel->gameObject()->activeSelf());
    EXPECT_EQ(r->merchantPanel->currentTemplate, content.merchants[1]);
    ASSERT_TRUE(ui.Tap("multiMerchantBadge0"));
    EXPECT_EQ(r->multiMerchantPanel->currentTemplate, content.multiMerchants[0]);
    ASSERT_TRUE(ui.Tap("depotBadge"));
    EXPECT_TRUE(r->depotPanel->gameObject()->activeSelf());
}

TEST_F(EconomyCityBadgesTest, TheCityViewIsHiddenOnEntryAndFollowsTheEnterAndLeaveButtons) {
    game::BuildMainInterfaceScene();
    te.Step();
    EXPECT_FALSE(ui.IsShown("cityView"));
    ASSERT_TRUE(ui.Tap("HandleEnterCity"));
    EXPECT_TRUE(ui.IsShown("cityView"));
    ASSERT_TRUE(ui.Tap("HandleLeaveCity"));
    EXPECT_FALSE(ui.IsShown("cityView"));
}

}  // namespace
