#pragma once
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine::json {

struct NoSetter {};

// A readable property of a record: written after the record's fields under `name`, from
// `get(record)` (a const member function, a data member pointer or any callable taking the
// record). With a setter (`set(record, value)`) the reader fills it too; without one, its key
// is recognised and ignored.
template <class Getter, class Setter = NoSetter>
struct Property {
    const char* name;
    Getter get;
    Setter set{};

    constexpr Property(const char* n, Getter g) : name(n), get(std::move(g)) {}
    constexpr Property(const char* n, Getter g, Setter s)
        : name(n), get(std::move(g)), set(std::move(s)) {}
};
template <class G>
Property(const char*, G) -> Property<G, NoSetter>;
template <class G, class S>
Property(const char*, G, S) -> Property<G, S>;

// A record lists its properties with a function found by argument-dependent lookup, declared
// next to the record in its namespace (a friend inside a class template):
//
//     inline auto JsonProperties(const Character*) {
//         return std::tuple{engine::json::Property{"level", &Character::Level}};
//     }
//
// A derived record without its own list uses its base's.
template <class T>
concept HasJsonProperties = requires { JsonProperties(static_cast<const T*>(nullptr)); };

namespace detail {

template <class T>
const auto& PropertiesOf() {
    static const auto properties = JsonProperties(static_cast<const T*>(nullptr));
    return properties;
}

template <class T>
constexpr size_t PropertyCount() {
    if constexpr (HasJsonProperties<T>) {
        return std::tuple_size_v<std::decay_t<decltype(JsonProperties(static_cast<const T*>(nullptr)))>>;
    } else {
        return 0;
    }
}

template <class T, class P>
using PropertyValue = std::decay_t<std::invoke_result_t<const decltype(std::declval<P>().get)&, const T&>>;

}  // namespace detail
}  // namespace engine::json
