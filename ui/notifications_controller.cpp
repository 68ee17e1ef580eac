/*
 * Shows toasts, top notifications and input-blocking overlays. A notification plays its sound,
 * takes an object from its pool and fills the object's widget with translated text; a SelfDestroy
 * component on the object carries the delay and the pool to go back to. The overlays are created
 * once, inactive, and then only switched on and off. The prefab function builds all of this and
 * connects it to the controller, whose OnAwake initializes the pools.
 */
#include "ui/notifications_controller.h"

#include "engine/ui/button.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/toast_feed.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/game_controller.h"
#include "ui/notification_top_widget.h"
#include "ui/notification_widget.h"
#include "ui/object_pool.h"
#include "ui/self_destroy.h"
#include "ui/translate_component.h"
#include "ui/translation_manager.h"
#include "ui/ui_sound_manager.h"

namespace game {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}
}  // namespace

void NotificationsController::OnAwake() {
    ClaimInstance(this);
    if (auto* pool = objectPool.get()) pool->Initialize();
    if (auto* pool = objectPoolTop.get()) pool->Initialize();
    // The ban may already be known before this controller awakes, so the flag is checked here as
    // well as through calls to ShowBanPane.
    if (auto* controller = GameController::Instance(); controller && controller->accountBanned) ShowBanPane();
}

// The sound comes before the pool is asked, so it is heard even when no toast is available; in
// that case nothing reaches the feed either. Warning shares the sound of Normal.
void NotificationsController::SetNotification(std::string_view text, NotificationType type) {
    if (auto* sound = UiSoundManager::Instance()) {
        if (type == NotificationType::Error)
            sound->PlayError();
        else
            sound->PlayNotification();
    }
    auto* pool = objectPool.get();
    engine::GameObject* toast = pool ? pool->GetObject() : nullptr;
    if (!toast) return;
    // Translated once, so that the widget and the feed get the same wording.
    const std::string translated = TranslationManager::Translate(text);
    if (auto* widget = toast->GetComponent<NotificationWidget>()) widget->SetInfo(translated, type);
    // The engine draws nothing: the feed is how a frontend or a test learns what was shown.
    engine::ToastFeed::Post(translated, static_cast<engine::ToastType>(type));
}

// Unlike SetNotification, this posts nothing to the toast feed. When the pool gives no object, the
// message and its `onTap` are dropped after the sound has played.
void NotificationsController::SetTopNotification(std::string_view text, const std::string& sprite,
                                                 std::function<void()> onTap) {
    if (auto* sound = UiSoundManager::Instance()) sound->PlaySuccess();
    auto* pool = objectPoolTop.get();
    engine::GameObject* object = pool ? pool->GetObject() : nullptr;
    if (!object) return;
    if (auto* widget = object->GetComponent<NotificationTopWidget>())
        widget->SetInfo(TranslationManager::Translate(text), sprite, std::move(onTap));
}

// The loader is a plain on/off state, not a count: after two calls to show it, a single
// HideGlobalLoader removes it.
void NotificationsController::ShowGlobalLoader() { SetActive(globalLoader, true); }
void NotificationsController::HideGlobalLoader() { SetActive(globalLoader, false); }
void NotificationsController::ShowApiVersionUpdatePane() { SetActive(apiVersionUpdatePane, true); }
void NotificationsController::ShowInternetConnectionPane() { SetActive(internetConnectionPane, true); }
void NotificationsController::HideInternetConnectionPane() { SetActive(internetConnectionPane, false); }
// The maintenance, update and ban panes have no hiding counterpart among these methods, unlike the
// loader and the connection pane.
void NotificationsController::ShowMaintenancePane() { SetActive(maintenancePane, true); }
void NotificationsController::ShowBanPane() { SetActive(banPane, true); }

namespace {

// Returns a function that builds a toast under a given parent. It captures the pool by value
// because it runs after this call has returned, and each toast needs to know its pool.
engine::Prefab ToastPrefab(engine::Ref<ObjectPool> pool) {
    return [pool](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("NotificationWidget", parent);
        auto* widget = root->AddComponent<NotificationWidget>();
        widget->bg = root->AddComponent<engine::Image>("toast_bg");
        widget->border = engine::GameObject::Create("border", root)->AddComponent<engine::Image>("toast_border");
        widget->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
        widget->title = engine::GameObject::Create("title", root)->AddComponent<engine::Text>();
        widget->label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
        // All three looks are stored on every toast, because one pooled object may show an error
        // now and plain information the next time.
        widget->colorBgNormal = {0.11f, 0.16f, 0.24f, 0.95f};
        widget->colorBorderNormal = {0.36f, 0.6f, 0.9f, 1};
        widget->colorBgWarning = {0.24f, 0.19f, 0.08f, 0.95f};
        widget->colorBorderWarning = {0.95f, 0.75f, 0.2f, 1};
        widget->colorBgError = {0.26f, 0.08f, 0.08f, 0.95f};
        widget->colorBorderError = {0.9f, 0.25f, 0.25f, 1};
        widget->iconNormal = "icon_info";
        widget->iconWarning = "icon_warning";
        widget->iconError = "icon_error";
        auto* hide = root->AddComponent<SelfDestroy>();
        hide->delay = kToastSeconds;
        // The toast is meant for reuse, so whatever is set up here once has to hold for its later
        // uses; SetInfo changes only what depends on the message.
        hide->returnToObjectPool = true;
        hide->objectPoolToReturn = pool;
        return root;
    };
}

engine::Prefab TopNotificationPrefab(engine::Ref<ObjectPool> pool) {
    return [pool](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("NotificationTopWidget", parent);
        auto* widget = root->AddComponent<NotificationTopWidget>();
        widget->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
        widget->label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
        auto* hide = root->AddComponent<SelfDestroy>();
        hide->delay = kTopNotificationSeconds;
        hide->returnToObjectPool = true;
        hide->objectPoolToReturn = pool;
        // OnTap needs this reference to hide the notification before its delay has run out.
        widget->selfDestroy = hide;
        engine::Ref<NotificationTopWidget> self(widget);
        // Added once when the object is built and kept through its reuse. It can stay the same
        // because OnTap reads the action stored by the latest SetInfo.
        root->AddComponent<engine::Button>()->onClick.AddListener([self] {
            if (auto* w = self.get()) w->OnTap();
        });
        return root;
    };
}

// Created inactive, so the input blocker and the text come into play only once a Show method
// activates the object. The blocker sits on the overlay itself and is switched together with it.
engine::GameObject* Overlay(const char* name, engine::GameObject* parent, const char* text) {
    auto* object = engine::GameObject::Create(name, parent, false);
    object->AddComponent<engine::Image>("overlay_bg")->SetColor({0, 0, 0, 0.8f});
    object->AddComponent<engine::InputBlocker>();
    AddTranslatedText(engine::GameObject::Create("text", object), text);
    return object;
}

}  // namespace

engine::GameObject* NotificationsControllerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("NotificationsController", parent);
    auto* controller = root->AddComponent<NotificationsController>();

    auto* toasts = engine::GameObject::Create("objectPool", root)->AddComponent<ObjectPool>();
    // The pool component has to exist before its template is made, because the template captures a
    // reference to that same pool. The top notifications below follow the same order.
    toasts->templateObject = ToastPrefab(toasts);
    controller->objectPool = toasts;
    auto* tops = engine::GameObject::Create("objectPoolTop", root)->AddComponent<ObjectPool>();
    tops->templateObject = TopNotificationPrefab(tops);
    controller->objectPoolTop = tops;

    // The names given here are the object names in the scene, while the references stored on the
    // controller are what its show and hide methods use.
    controller->globalLoader = Overlay("globalLoader", root, "Loading...");
    controller->apiVersionUpdatePane =
        Overlay("apiVersionUpdatePane", root, "A new version of the game is available. Please update the game.");
    controller->internetConnectionPane = Overlay("internetConnectionPane", root, "No internet connection.");
    controller->maintenancePane =
        Overlay("maintenancePane", root, "The server is under maintenance. Please try again later.");
    controller->banPane = Overlay("banPane", root, "Your account has been banned.");
    return root;
}

}  // namespace game
