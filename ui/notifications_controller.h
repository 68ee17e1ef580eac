#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "model/notification_type.h"

namespace game {

class ObjectPool;

// Feedback that needs no answer: toasts, top notifications, the global loader and the four
// full-screen panes. Messages come in as English source text and are translated here.
class NotificationsController : public engine::Component,
                                public engine::FirstLivingInstanceWins<NotificationsController> {
public:
    engine::Ref<ObjectPool> objectPool;
    engine::Ref<ObjectPool> objectPoolTop;
    engine::Ref<engine::GameObject> globalLoader;
    engine::Ref<engine::GameObject> apiVersionUpdatePane;
    engine::Ref<engine::GameObject> internetConnectionPane;
    engine::Ref<engine::GameObject> maintenancePane;
    engine::Ref<engine::GameObject> banPane;

    // Shows a toast at once (toasts are not queued; each hides after its own time) and posts it
    // to the engine's toast feed.
    void SetNotification(std::string_view text, NotificationType type);
    void SetTopNotification(std::string_view text, const std::string& sprite, std::function<void()> onTap);

    // No counter: the first hide hides the loader, however many shows came before.
    void ShowGlobalLoader();
    void HideGlobalLoader();
    // Only the connection pane can be hidden again.
    void ShowApiVersionUpdatePane();
    void ShowInternetConnectionPane();
    void HideInternetConnectionPane();
    void ShowMaintenancePane();
    void ShowBanPane();

protected:
    void OnAwake() override;
};

// The toast and top-notification pools, the loader and the panes (all hidden). Build it after
// a screen's content: the loader and the panes cover what comes before them.
engine::GameObject* NotificationsControllerPrefab(engine::GameObject* parent);

}  // namespace game
