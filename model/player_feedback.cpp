#include "model/player_feedback.h"

#include "ui/main_interface_tutorial_manager.h"
#include "ui/notifications_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_top_bar.h"

namespace game::player_feedback {

void Toast(std::string_view text, NotificationType type) {
    if (auto* notifications = NotificationsController::Instance()) notifications->SetNotification(text, type);
}

void ShowGlobalLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowGlobalLoader();
}

void HideGlobalLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->HideGlobalLoader();
}

UiTopBar* TopBar() {
    auto* ui = UiController::Instance();
    return ui ? ui->topBar.get() : nullptr;
}

MainInterfaceTutorialManager* TutorialManager() {
    auto* ui = UiController::Instance();
    return ui ? ui->tutorialManager.get() : nullptr;
}

}  // namespace game::player_feedback
