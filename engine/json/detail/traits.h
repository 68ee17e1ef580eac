/*
 * Sorts the member types of records into kinds at compile time and keeps a table of key names per
 * record. The readers choose a branch by these traits with if constexpr, so the choice costs
 * nothing at run time. RecordKeys numbers a record's fields first and its properties after them;
 * MemberReaders builds its table in the same order, so an index found from a key here selects the
 * matching reader there.
 */
#pragma once
#include "engine/json/enum_names.h"
#include "engine/json/named.h"
#include "engine/json/properties.h"

#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine::json::detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T> struct IsSmartPointer : std::false_type {};
template <class T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

// True for nlohmann::json and ordered_json alike, as both are basic_json.
template <class T>
inline constexpr bool kIsJsonValue = nlohmann::detail::is_basic_json<T>::value;

// Public, non-static data members, those of described bases first.
template <class T>
using Members = boost::describe::describe_members<
    T, boost::describe::mod_public | boost::describe::mod_inherited>;

template <class T>
inline constexpr bool kIsRecord = boost::describe::has_describe_members<T>::value;

template <class T>
inline constexpr bool kIsNullable =
    IsOptional<T>::value || IsSmartPointer<T>::value || kIsJsonValue<T>;

// bool is left out because MapKeyFrom hands integer keys to std::from_chars, which has no bool
// form.
template <class K>
inline constexpr bool kIsMapKey = std::is_same_v<K, std::string> ||
                                  (std::is_integral_v<K> && !std::is_same_v<K, bool>) ||
                                  DescribedEnum<K>;

// Depends on the template parameter, so a static_assert on it fires only when its branch is
// instantiated.
template <class>
inline constexpr bool kAlwaysFalse = false;

// Field names, then property names, of a record; the readers look keys up here.
template <class T>
class RecordKeys {
public:
    static constexpr size_t kFieldCount = boost::mp11::mp_size<Members<T>>::value;
    static constexpr size_t kCount = kFieldCount + PropertyCount<T>();

    static const std::array<std::string_view, kCount>& Names() {
        // Built once, on the first call; it holds views, so the names behind them must outlive it.
        static const std::array<std::string_view, kCount> names = [] {
            std::array<std::string_view, kCount> result{};
            size_t i = 0;
            boost::mp11::mp_for_each<Members<T>>([&](auto d) { result[i++] = d.name; });
            if constexpr (HasJsonProperties<T>) {
                // The fold runs left to right and i carries on, so properties take the slots after
                // the fields.
                std::apply([&](const auto&... p) { ((result[i++] = p.name), ...); }, PropertiesOf<T>());
            }
            return result;
        }();
        return names;
    }

    // Index of the member named exactly `key`, trying `hint` first (keys mostly come in
    // declaration order); -1 when none.
    static int FindExact(std::string_view key, size_t hint) {
        const auto& names = Names();
        // With fields (key, time), a match on key makes the next hint 1, which finds time in one
        // comparison. After the last member the hint equals kCount, hence the bound.
        if (hint < kCount && names[hint] == key) return static_cast<int>(hint);
        for (size_t i = 0; i < kCount; ++i) {
            if (names[i] == key) return static_cast<int>(i);
        }
        return -1;
    }

    static int FindIgnoreCase(std::string_view key) {
        const auto& names = Names();
        for (size_t i = 0; i < kCount; ++i) {
            if (EqualsIgnoreAsciiCase(names[i], key)) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace engine::json::detail
