#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "social/chat_message.h"

namespace game {

class MiniChatWidget;

// Every enabled mini chat, reached by the chat room handler. The first manager that starts is
// the instance; it lives on the kept managers of the loader scene, so it has started before
// any mini chat is enabled.
class MiniChatWidgetsManager : public engine::Component, public engine::FirstLivingInstanceWins<MiniChatWidgetsManager> {
public:
    // In registration order.
    std::vector<engine::Ref<MiniChatWidget>> widgets;

    // Once per widget.
    void Register(MiniChatWidget* widget);
    void Unregister(MiniChatWidget* widget);
    void RenderMessage(const ChatMessage& message);

protected:
    void OnStart() override { ClaimInstance(this); }
};

}  // namespace game
