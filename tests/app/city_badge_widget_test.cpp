/*
 * Checks that tapping a city badge opens the panel or popup matching its current type. A single
 * badge is built with type None and retyped between taps, so the type has to be read at tap time.
 * Five destinations must be active right after their tap, while the market is awaited because it
 * depends on a request. A final tap with type None checks that nothing further opens.
 */
#include "app/city_badge_widget.h"

#include "app/popup_controller_prefab.h"
#include "app/ui_controller_prefab.h"
#include "economy/depot_panel.h"
#include "economy/market_panel.h"
#include "economy/merchant_panel.h"
#include "economy/multi_merchant_panel.h"
#include "net/game_settings.h"
#include "social/popup_zanth_life.h"
#include "tests/support/shell_fixture.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "world/hunting_tasks_panel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CityBadgeTest = shell_test::ShellTest;

TEST_F(CityBadgeTest, CityBadgesOpenWhatTheirTypeNames) {
    engine::Instantiate(game::UiControllerPrefab);
    engine::Instantiate(game::PopupControllerPrefab);
    te.Step();
    auto* r = game::UiController::Instance();
    auto* badge = engine::Instantiate([](engine::GameObject* p) {
                      return game::CityBadgeWidgetPrefab(p, game::CityBadgeType::None);
                  })->GetComponent<game::CityBadgeWidget>();
    struct Case {
        game::CityBadgeType type;
        // Taken before the first tap, so the target objects must already exist once the prefabs
        // have stepped.
        engine::GameObject* opens;
    };
    const std::vector<Case> cases = {
        {game::CityBadgeType::Merchant, r->merchantPanel->gameObject()},
        {game::CityBadgeType::HuntingTask, r->huntingTasksPanel->gameObject()},
        {game::CityBadgeType::MultiMerchant, r->multiMerchantPanel->gameObject()},
        {game::CityBadgeType::Depot, r->depotPanel->gameObject()},
        {game::CityBadgeType::ZanthLife, game::PopupController::Instance()->popupZanthLife->gameObject()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        badge->type = c.type;
        ASSERT_TRUE(ui.Tap("OnTap"));
        EXPECT_TRUE(c.opens->activeSelf());
        c.opens->SetActive(false);
    }
    // The market opens once its own-store request has come back (here it fails at once: no
    // server address is set).
    const auto savedSettings = game::GameSettings::Current();
    game::GameSettings::Current().devApiBaseUrl.clear();
    badge->type = game::CityBadgeType::PlayerMarket;
    ASSERT_TRUE(ui.Tap("OnTap"));
    EXPECT_TRUE(te.RunUntilReal([&] { return r->marketPanel->gameObject()->activeSelf(); }));
    game::GameSettings::Current() = savedSettings;
    r->marketPanel->gameObject()->SetActive(false);
    badge->type = game::CityBadgeType::None;
    ASSERT_TRUE(ui.Tap("OnTap"));
    // The five panels reached through r make up the count; hiding them with SetActive(false) does
    // not take them off the list.
    EXPECT_EQ(r->activePanels.size(), 5u);  // None opened nothing more
}

}  // namespace
