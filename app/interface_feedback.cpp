#include "app/interface_feedback.h"

#include "app/ui_top_bar.h"
#include "ui/shell_feedback.h"
#include "ui/ui_controller.h"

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

private:
    static void OnTopBar(void (UiTopBar::*refresh)()) {
        auto* ui = UiController::Instance();
        if (auto* bar = ui ? ui->topBar.get() : nullptr) (bar->*refresh)();
    }
};

}  // namespace

void InstallInterfaceFeedback() {
    static InterfaceFeedback feedback;
    player_feedback::Install(&feedback);
}

}  // namespace game
