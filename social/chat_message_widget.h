#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "social/chat_message.h"

namespace game {

class GuildEmblemWidget;
class ChatMessagePartyInviteWidget;
class ChatGuildBattleResultWidget;

// One row of the chat popup.
class ChatMessageWidget : public engine::Component {
public:
    engine::Ref<engine::Text> senderText;
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Text> timeText;
    // A template may have none.
    engine::Ref<GuildEmblemWidget> guildEmblemWidget;
    engine::Ref<ChatMessagePartyInviteWidget> partyInviteWidget;
    engine::Ref<ChatGuildBattleResultWidget> guildBattleResultWidget;
    ChatMessage currentChatMessage;

    // A special line whose data does not read as its record shows as a plain line.
    void SetInfo(const ChatMessage& message);

    // The age of a line stamped `timestampMs` milliseconds after 1970-01-01 UTC. Any value is
    // taken: a time after now is "just now", one long before it "> 12h".
    static std::string FormatTimestamp(int64_t timestampMs);
};

// A row of other players' lines; `self` builds the look of the own lines.
engine::GameObject* ChatMessageWidgetPrefab(engine::GameObject* parent, bool self);

}  // namespace game
