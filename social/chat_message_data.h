#pragma once
#include "social/chat_message.h"
#include "social/room_payload.h"

#include <optional>

namespace game {

// The record of a special line, read from its generic `data` field by field, by name; none
// when the data is missing or does not read as that record.
template <class T>
std::optional<T> ReadChatMessageData(const ChatMessage& message) {
    if (!message.data.is_object()) return std::nullopt;
    T record{};
    if (!ReadRoomPayload(message.data, record)) return std::nullopt;
    return record;
}

}  // namespace game
