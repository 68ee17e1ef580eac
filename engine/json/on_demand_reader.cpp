/*
 * Supplies the wording the On-Demand reader uses in its failures: type names, simdjson's error
 * texts and the numbers found.
 */
#include "engine/json/on_demand_reader.h"

#include <charconv>

namespace engine::json::detail {

const char* TypeName(od::json_type type) {
    switch (type) {
        case od::json_type::array: return "array";
        case od::json_type::object: return "object";
        case od::json_type::number: return "number";
        case od::json_type::string: return "string";
        case od::json_type::boolean: return "boolean";
        case od::json_type::null: return "null";
    }
    // Reached only for a type outside the cases above.
    return "value";
}

bool InvalidJson(simdjson::error_code error, ReadContext& ctx) {
    return ctx.Fail(std::string("invalid JSON: ") + simdjson::error_message(error));
}

bool OnDemandReader::NumberToken(od::value& value, std::string& token, ReadContext& ctx) {
    od::number number;
    if (auto error = value.get_number().get(number)) {
        // Integers beyond 64 bits are still numbers; say them as doubles, as the DOM does.
        double big = 0;
        // When the double fails too, the first error is the one reported.
        if (value.get_double().get(big) != simdjson::SUCCESS) return InvalidJson(error, ctx);
        token = NumberText(big);
        return true;
    }
    // Integers are printed from their own type because a double would round them beyond 2^53:
    // 9007199254740993 would become 9007199254740992.
    switch (number.get_number_type()) {
        case od::number_type::signed_integer: token = std::to_string(number.get_int64()); break;
        case od::number_type::unsigned_integer: token = std::to_string(number.get_uint64()); break;
        default: token = NumberText(number.get_double()); break;
    }
    return true;
}

}  // namespace engine::json::detail
