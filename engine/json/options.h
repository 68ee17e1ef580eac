#pragma once
#include <cstddef>

#include <nlohmann/json.hpp>

namespace engine::json {

// The JSON value the writer produces and the text parsers return: objects keep their keys in
// the order written or read.
using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects that the parsers of outside input (reply texts,
// room payloads) accept; deeper input is refused, not read.
inline constexpr std::size_t kMaxNesting = 256;

enum class WriteMode {
    // REST bodies: enums as numbers, except Named<E> fields, which carry the member name.
    Rest,
    // Room payloads: every enum as its member name.
    Names,
};

enum class KeyMatch {
    // A key goes to the member of the same name; failing that, to the first member whose name
    // equals it ignoring ASCII letter case. A member that has its exact key in the object takes
    // that key's value, wherever the case-insensitive ones stand. Enum names are matched the
    // same way.
    ExactThenIgnoreCase,
    // Keys and enum names must equal the member's name (content files).
    Exact,
};

struct ReadOptions {
    KeyMatch keys = KeyMatch::ExactThenIgnoreCase;
};

}  // namespace engine::json
