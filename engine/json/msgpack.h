#pragma once
#include "engine/json/options.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::json {

// MessagePack form of a JSON value (room message payloads).
std::vector<uint8_t> ToMsgpack(const Json& value);
std::vector<uint8_t> ToMsgpack(const nlohmann::json& value);

// The JSON value of a MessagePack buffer, or nullopt with `error` set for bytes that are not
// exactly one MessagePack value or nest deeper than kMaxNesting (`tooDeep` then says which).
// Never throws.
std::optional<Json> FromMsgpack(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                bool* tooDeep = nullptr);

}  // namespace engine::json
