/*
 * Lets the player leave the no-connection pane by checking the server again or by closing the app.
 * A retry raises the global loader, hands OnRetried to the game controller's check, and OnRetried
 * then lowers the loader and reports the outcome. The buttons are added to a pane that the
 * notifications prefab has already built.
 */
#include "app/connection_check_pane.h"

#include "ui/game_controller.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/notifications_controller.h"
#include "ui/translate_component.h"

namespace game {
namespace {

// Both outcomes of a retry end here, whether from the finished check or from the missing
// controller. The loader is hidden first, because RetryConnection raised it and nothing else in
// this flow lowers it.
void OnRetried(bool connected) {
    auto* notifications = NotificationsController::Instance();
    if (!notifications) return;
    notifications->HideGlobalLoader();
    if (connected) {
        notifications->SetNotification("Connected!", NotificationType::Normal);
        notifications->HideInternetConnectionPane();
    } else {
        notifications->ShowInternetConnectionPane();
        notifications->SetNotification("No server or internet connection!", NotificationType::Error);
    }
}

}  // namespace

engine::Task<> ConnectionCheckPane::RetryConnection() {
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowGlobalLoader();
    auto* controller = GameController::Instance();
    if (!controller) {
        // Nothing can check the server: the retry fails as a failed check would.
        OnRetried(false);
        co_return;
    }
    // OnRetried goes along as the callback, so the result is handled there and not after this
    // await.
    co_await controller->CheckServerConnection(OnRetried);
}

void ConnectionCheckPane::CloseApp() {
    if (auto* controller = GameController::Instance()) controller->CloseApp();
}

void AddConnectionCheckButtons(engine::GameObject* pane) {
    auto* component = pane->AddComponent<ConnectionCheckPane>();
    // Shared by both buttons: each listener copies the reference and looks the component up when
    // tapped.
    engine::Ref<ConnectionCheckPane> self(component);

    auto* retry = engine::GameObject::Create("RetryConnection", pane);
    retry->AddComponent<engine::Image>("button_retry");
    retry->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) engine::Detach(p->RetryConnection());
    });
    AddTranslatedText(engine::GameObject::Create("label", retry), "Retry");

    auto* close = engine::GameObject::Create("CloseApp", pane);
    close->AddComponent<engine::Image>("button_close");
    close->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->CloseApp();
    });
    AddTranslatedText(engine::GameObject::Create("label", close), "Close");
}

engine::GameObject* NotificationsWithConnectionCheckPrefab(engine::GameObject* parent) {
    auto* notifications = NotificationsControllerPrefab(parent);
    // The pane reference may be empty, and then no buttons are added. The NotificationsController
    // itself is used without a check, so its prefab must put that component on the object it
    // returns.
    if (auto* pane = notifications->GetComponent<NotificationsController>()->internetConnectionPane.get())
        AddConnectionCheckButtons(pane);
    return notifications;
}

}  // namespace game
