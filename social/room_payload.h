#pragma once
// The one encoding of room payloads, both ways, for every room handler: a record goes out as a
// map keyed by its field names with enumerations as member names (an empty record as {}, a bare
// boolean as itself); an incoming payload is read into its type's record by field name, an
// enumeration from a name or a number. Generic fields (json values) stay generic: their
// readers convert them with engine::json::Read.
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/rooms/room.h"

#include <functional>
#include <string>
#include <utility>

namespace game {

template <class T>
engine::json::Json ToRoomPayload(const T& record) {
    return engine::json::ToJson(record, engine::json::WriteMode::Names);
}

// False with `reason` set for a payload that is not T (an array for a record, a text for a number).
template <class T>
bool ReadRoomPayload(const engine::json::Json& payload, T& out, std::string* reason = nullptr) {
    return engine::json::Read(payload, out, {}, reason);
}

// Registers `handler` for `type` on `room`. A payload that does not read as T is dropped with a
// Warning naming the room, the type and why: the server's mistake must not end the room or
// stop the messages after it.
template <class T>
void OnRoomMessage(engine::RoomBase& room, const std::string& type, std::function<void(T)> handler) {
    room.OnMessage(type, [roomName = room.Name(), type, handler = std::move(handler)](const engine::json::Json& payload) {
        T record{};
        std::string reason;
        if (!ReadRoomPayload(payload, record, &reason)) {
            engine::Log::Warning("Room " + roomName + ": dropped a \"" + type + "\" message that does not read: " + reason);
            return;
        }
        handler(std::move(record));
    });
}

}  // namespace game
