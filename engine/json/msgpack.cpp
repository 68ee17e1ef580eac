#include "engine/json/msgpack.h"

namespace engine::json {

std::vector<uint8_t> ToMsgpack(const Json& value) { return Json::to_msgpack(value); }

std::vector<uint8_t> ToMsgpack(const nlohmann::json& value) { return nlohmann::json::to_msgpack(value); }

std::optional<Json> FromMsgpack(std::span<const uint8_t> bytes, std::string* error) {
    try {
        return Json::from_msgpack(bytes.begin(), bytes.end());
    } catch (const Json::exception& e) {
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine::json
