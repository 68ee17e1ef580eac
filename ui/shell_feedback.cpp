/*
 * Looks up the interface object behind each request at the moment of the call and forwards to it.
 * When that object does not exist, the request is dropped silently: nothing is queued or repeated
 * later.
 */
#include "ui/shell_feedback.h"

#include "ui/main_interface_tutorial_manager.h"
#include "ui/notifications_controller.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"

namespace game {

void ShellFeedback::Toast(std::string_view text, NotificationType type) {
    if (auto* notifications = NotificationsController::Instance()) notifications->SetNotification(text, type);
}

void ShellFeedback::ShowGlobalLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowGlobalLoader();
}

void ShellFeedback::HideGlobalLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->HideGlobalLoader();
}

void ShellFeedback::RefreshTutorialComponents() {
    auto* ui = UiController::Instance();
    // Either link can be absent: the UI controller itself or the manager it refers to.
    if (auto* tutorial = ui ? ui->tutorialManager.get() : nullptr) tutorial->SetTutorialComponentsVisibility();
}

void ShellFeedback::OpenGuildAssignment(Guild guild) {
    if (auto* popups = PopupController::Instance()) popups->ShowGuildAssigmentPopup(guild);
}

}  // namespace game
