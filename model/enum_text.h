#pragma once
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game {

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string AsciiToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

// Ordinal comparison ignoring ASCII letter case; other bytes must match exactly.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// The member whose name equals `text` ignoring letter case; none when no member has that name.
// Numbers are not accepted: content texts name their members.
template <class E>
std::optional<E> ParseEnumNameIgnoreCase(std::string_view text) {
    std::optional<E> result;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (!result && EqualsIgnoreCase(text, member.name)) result = member.value;
    });
    return result;
}

// The member's name; empty for a value that is no member.
template <class E>
std::string_view EnumMemberName(E value) {
    std::string_view name;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (name.empty() && member.value == value) name = member.name;
    });
    return name;
}

}  // namespace game
