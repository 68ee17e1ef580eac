#pragma once
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "social/chat_message.h"

namespace game {

// One rich-text line of the mini chat; shown only while it has text.
class MiniChatMessageWidget : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    // None hides the line.
    void SetMessage(const std::optional<ChatMessage>& message);
    void SetRawText(const std::string& rawText);
    const std::string& RawText() const;

    // The line a message shows in the mini chat.
    static std::string FormatMessage(const ChatMessage& message);
};

}  // namespace game
