#pragma once
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::json {

template <class E>
concept DescribedEnum = std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value;

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// The member's name, or the number as text for a value that names no member (the first name
// wins where two members share a value).
template <DescribedEnum E>
std::string EnumName(E value) {
    const char* name = nullptr;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (name == nullptr && d.value == value) name = d.name;
    });
    if (name != nullptr) return name;
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member named `text` (exactly, or failing that ignoring ASCII letter case when asked), or
// the value whose number `text` is, or nullopt.
template <DescribedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!found && text == d.name) found = d.value;
    });
    if (!found && ignoreCase) {
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
            if (!found && EqualsIgnoreAsciiCase(text, d.name)) found = d.value;
        });
    }
    if (!found && !text.empty()) {
        std::underlying_type_t<E> number{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) found = static_cast<E>(number);
    }
    return found;
}

template <DescribedEnum E>
bool IsEnumMember(E value) {
    bool member = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        member = member || d.value == value;
    });
    return member;
}

}  // namespace engine::json
