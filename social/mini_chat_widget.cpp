/*
 * Keeps a short list of chat lines and fades it in and out. While enabled, the widget is
 * registered with the manager, which hands it each message; the lines then shift and the canvas
 * group brightens. Two things have to be stopped separately: fadeTween holds just the delayed call
 * that starts the fade-back, while the fades themselves are killed through the canvas group.
 */
#include "social/mini_chat_widget.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "social/mini_chat_message_widget.h"
#include "social/mini_chat_widgets_manager.h"
#include "social/popup_chat.h"
#include "ui/popup_controller.h"

namespace game {
namespace {

// A missing controller or popup counts as closed, so new lines still trigger the fade.
bool ChatPopupOpen() {
    auto* hub = PopupController::Instance();
    auto* popup = hub ? hub->PopupChat() : nullptr;
    return popup && popup->IsActive();
}

}  // namespace

void MiniChatWidget::OnEnable() {
    auto* manager = MiniChatWidgetsManager::Instance();
    if (!manager) {
        engine::Log::Warning("Mini chat enabled without a mini chat manager; it receives no lines");
        return;
    }
    manager->Register(this);
}

void MiniChatWidget::Unregister() {
    // Runs on disable and again on destroy. The second call finds no entry for this widget and
    // changes nothing for it.
    if (auto* manager = MiniChatWidgetsManager::Instance()) manager->Unregister(this);
}

void MiniChatWidget::OnDestroy() {
    Unregister();
    fadeTween.Kill();
    if (auto* group = canvasGroup.get()) engine::tween::Kill(group);
}

void MiniChatWidget::RenderMessage(const ChatMessage& message) {
    const size_t n = messageWidgets.size();
    if (n == 0) return;
    // Goes from the oldest line down, so each line copies its lower neighbour before that one is
    // overwritten. Lines A, B, C become B, C, C, and the new message D then replaces the last.
    // With a single line the loop does not run.
    for (size_t i = 0; i + 1 < n; ++i) {
        auto* line = messageWidgets[i].get();
        auto* next = messageWidgets[i + 1].get();
        if (line) line->SetRawText(next ? next->RawText() : std::string());
    }
    if (auto* last = messageWidgets[n - 1].get()) last->SetMessage(message);
    if (!ChatPopupOpen()) AnimateFadeOnNewMessage();
}

void MiniChatWidget::HandleOpenChat() {
    if (auto* hub = PopupController::Instance()) {
        if (auto* popup = hub->PopupChat()) popup->OverrideOpen();
    }
}

void MiniChatWidget::HandleHighlightChat() { AnimateFadeOnNewMessage(); }

void MiniChatWidget::AnimateFadeOnNewMessage() {
    auto* group = canvasGroup.get();
    if (!group) return;
    // Dropping the pending fade-back restarts the wait, so a burst of messages keeps the chat
    // bright until visibleDuration has passed since the last one.
    fadeTween.Kill();
    // A fade-back still running would fight the fade-in.
    engine::tween::Kill(group);
    engine::tween::Fade(group, visibleAlpha, fadeDuration).SetUnscaledTime().SetLink(gameObject());
    // The delayed call captures a reference and plain values instead of this, and looks the group
    // up again when it fires, as the group may be gone by then.
    engine::Ref<engine::CanvasGroup> target(group);
    const float to = fadedAlpha;
    const float duration = fadeDuration;
    // The delay starts together with the fade-in. With the defaults the alpha reaches 1 after 0.5
    // seconds, starts back at 5 seconds and is at 0.5 again by about 5.5.
    fadeTween = engine::tween::DelayedCall(visibleDuration, [target, to, duration] {
        if (auto* g = target.get()) engine::tween::Fade(g, to, duration).SetUnscaledTime();
    });
    fadeTween.SetLink(gameObject());
}

engine::GameObject* MiniChatWidgetPrefab(engine::GameObject* parent, int lineCount) {
    auto* root = engine::GameObject::Create("MiniChatWidget", parent);
    auto* widget = root->AddComponent<MiniChatWidget>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(widget->fadedAlpha);
    widget->canvasGroup = group;
    engine::Ref<MiniChatWidget> self(widget);
    engine::GameObject::Create("HandleOpenChat", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->HandleOpenChat();
    });
    // Creation order is display order: RenderMessage treats the first entry as the oldest line and
    // the last as the newest.
    for (int i = 0; i < lineCount; ++i) {
        auto* lineObject = engine::GameObject::Create("line" + std::to_string(i), root, false);
        auto* line = lineObject->AddComponent<MiniChatMessageWidget>();
        line->text = lineObject->AddComponent<engine::Text>();
        widget->messageWidgets.emplace_back(line);
    }
    return root;
}

}  // namespace game
