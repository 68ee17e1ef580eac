#pragma once
#include "engine/json/options.h"
#include "model/guild.h"
#include "social/chat_message_sub_type.h"
#include "social/chat_message_type.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// One chat line.
struct ChatMessage {
    // The sender's character name.
    std::string from;
    // Plain lines send the empty text; other senders leave it null.
    std::optional<std::string> to;
    ChatMessageType type = ChatMessageType::Global;
    ChatMessageSubType subType = ChatMessageSubType::None;
    // The text of a plain line; null for the other kinds.
    std::optional<std::string> content;
    // Milliseconds since 1970-01-01 UTC, stamped by the room server; the client sends 0.
    int64_t timestamp = 0;
    Guild guildId = Guild::None;
    // The sender's party id on plain lines; null on the other kinds.
    std::optional<std::string> partyId;
    // The record of the sub-type, as a generic object; null for plain lines.
    engine::json::Json data;

    // The line is the played character's own (the screens choose its look by it).
    bool IsSelfMessage() const;
};
BOOST_DESCRIBE_STRUCT(ChatMessage, (), (from, to, type, subType, content, timestamp, guildId, partyId, data))

}  // namespace game
