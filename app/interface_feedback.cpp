/*
 * Passes the character's feedback on to the bars of the main interface, through one object that
 * player_feedback is given at start-up. A call looks up the current UiController, takes the bar
 * from it and runs the matching method there. No bar is remembered between calls, because building
 * the main interface scene makes a new registry with it.
 */
#include "app/interface_feedback.h"

#include "app/ui_bottom_bar.h"
#include "app/ui_top_bar.h"
#include "ui/shell_feedback.h"
#include "ui/ui_controller.h"
#include "world/map_change_badge_widget.h"

#include <string>

namespace game {

namespace {

// The shell's feedback and the main interface's top bar; each refresh does nothing while the
// main interface is absent.
class InterfaceFeedback final : public ShellFeedback {
public:
    void RefreshExpSlider() override { OnTopBar(&UiTopBar::UpdateExpSlider); }
    void RefreshSoulPointsLabel() override { OnTopBar(&UiTopBar::UpdateSoulPointsLabel); }
    void RefreshGoldLabel() override { OnTopBar(&UiTopBar::UpdateGoldLabel); }
    void RefreshCapLabel() override { OnTopBar(&UiTopBar::UpdateCapLabel); }
    void RefreshDailyTaskIcon() override { OnTopBar(&UiTopBar::RefreshDailyTaskIcon); }
    void RefreshHuntingTaskIcon() override { OnTopBar(&UiTopBar::RefreshHuntingTaskIcon); }
    void RefreshCollectItemsTaskIcon() override { OnTopBar(&UiTopBar::RefreshCollectItemsTaskIcon); }
    void RefreshBottomBar() override {
        auto* ui = UiController::Instance();
        if (auto* bar = ui ? ui->bottomBar.get() : nullptr) bar->SetInfo();
    }
    void RefreshMapNameText() override { OnTopBar(&UiTopBar::RefreshMapNameText); }
    void ShowMapChangeBadge(std::string_view mapName) override {
        auto* ui = UiController::Instance();
        auto* bar = ui ? ui->topBar.get() : nullptr;
        // The view becomes a string of its own here, so the badge does not depend on the caller's
        // buffer.
        if (auto* badge = bar ? bar->MapChangeBadgeWidget() : nullptr) badge->SetInfo(std::string(mapName));
    }

private:
    // Takes the refresh as a member pointer, so the null checks on the registry and its bar stand
    // in one place.
    static void OnTopBar(void (UiTopBar::*refresh)()) {
        auto* ui = UiController::Instance();
        if (auto* bar = ui ? ui->topBar.get() : nullptr) (bar->*refresh)();
    }
};

}  // namespace

void InstallInterfaceFeedback() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // installed pointer stays valid and a repeated call passes the same address.
    static InterfaceFeedback feedback;
    player_feedback::Install(&feedback);
}

}  // namespace game
