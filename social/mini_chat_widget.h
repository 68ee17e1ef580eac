#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "social/chat_message.h"

namespace game {

class MiniChatMessageWidget;

// The newest lines of every channel over the main screens; fades in when a line arrives and
// back after a few seconds.
class MiniChatWidget : public engine::Component {
public:
    // Oldest first, newest last.
    std::vector<engine::Ref<MiniChatMessageWidget>> messageWidgets;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The pending fade-back.
    engine::Tween fadeTween;
    float visibleAlpha = 1.0f;
    float fadedAlpha = 0.5f;
    float fadeDuration = 0.5f;
    float visibleDuration = 5.0f;

    // The lines move up by one and the last shows the message; fades in unless the chat popup
    // is open.
    void RenderMessage(const ChatMessage& message);
    void HandleOpenChat();
    void HandleHighlightChat();
    void AnimateFadeOnNewMessage();

protected:
    void OnEnable() override;
    void OnDisable() override { Unregister(); }
    void OnDestroy() override;

private:
    void Unregister();
};

// A mini chat of `lineCount` lines, faded.
engine::GameObject* MiniChatWidgetPrefab(engine::GameObject* parent, int lineCount);

}  // namespace game
