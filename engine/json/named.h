#pragma once
#include <compare>
#include <type_traits>

namespace engine::json {

// An enum field that travels by member name even in REST bodies: written as the member's name
// (or, for a value that names no member, its number as text), read from a name or a number.
// Converts both ways with E, so the field reads like a plain enum in code.
template <class E>
    requires std::is_enum_v<E>
struct Named {
    using Enum = E;

    E value{};

    constexpr Named() = default;
    constexpr Named(E v) : value(v) {}  // NOLINT(google-explicit-constructor): a drop-in for E
    constexpr operator E() const { return value; }
    constexpr Named& operator=(E v) {
        value = v;
        return *this;
    }
    constexpr bool operator==(const Named&) const = default;
    constexpr bool operator==(E other) const { return value == other; }
    constexpr auto operator<=>(const Named&) const = default;
};

template <class T>
struct IsNamed : std::false_type {};
template <class E>
struct IsNamed<Named<E>> : std::true_type {};

}  // namespace engine::json
