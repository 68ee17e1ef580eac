/*
 * Turns JSON values into MessagePack bytes and back; reading feeds nlohmann's parse events to a
 * DomBuilder, whose limits then apply.
 */
#include "engine/json/msgpack.h"

#include "engine/json/detail/dom_builder.h"

namespace engine::json {

std::vector<uint8_t> ToMsgpack(const Json& value) { return Json::to_msgpack(value); }

std::vector<uint8_t> ToMsgpack(const nlohmann::json& value) { return nlohmann::json::to_msgpack(value); }

std::optional<Json> FromMsgpack(std::span<const uint8_t> bytes, std::string* error, bool* tooDeep) {
    detail::DomBuilder builder;
    const bool parsed = Json::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::detail::input_format_t::msgpack);
    // Set on success as well, so the caller's flag holds no stale value.
    if (tooDeep != nullptr) *tooDeep = builder.TooDeep();
    if (!parsed) {
        if (error != nullptr) *error = builder.Error();
        return std::nullopt;
    }
    return std::move(builder.Result());
}

}  // namespace engine::json
