/*
 * Turns JSON values into compact text and picks the double that stands for a float.
 */
#include "engine/json/writer.h"

#include <charconv>
#include <cmath>

namespace engine::json {
namespace detail {

double FloatAsWritten(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (error != std::errc()) return static_cast<double>(value);
    double result = 0;
    // Reading the decimal text back as a double yields 0.1 for 0.1f, where a plain cast yields
    // 0.10000000149011612.
    if (std::from_chars(buffer, end, result).ec != std::errc()) return static_cast<double>(value);
    return result;
}

}  // namespace detail

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
