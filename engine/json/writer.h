#pragma once
#include "engine/core/date_time.h"
#include "engine/json/detail/traits.h"
#include "engine/json/options.h"

#include <string>
#include <string_view>

namespace engine::json {

namespace detail {

// The double whose shortest text is the float's shortest text, so that 0.1f is written "0.1"
// and not with the digits of its binary expansion.
double FloatAsWritten(float value);

template <class T>
void WriteValue(const T& value, Json& out, WriteMode mode);

template <class K>
std::string MapKey(const K& key, WriteMode mode) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        // Object keys are text either way; a name says more than a number.
        (void)mode;
        return EnumName(key);
    } else {
        return std::to_string(key);
    }
}

template <class T>
void WriteRecord(const T& record, Json& out, WriteMode mode) {
    out = Json::object();
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(RecordKeys<T>::kCount);
    // Appended directly: names within a record are distinct, and the ordered map's own insert
    // would search the object for every key.
    boost::mp11::mp_for_each<Members<T>>([&](auto d) {
        object.emplace_back(d.name, Json());
        WriteValue(record.*d.pointer, object.back().second, mode);
    });
    if constexpr (HasJsonProperties<T>) {
        std::apply(
            [&](const auto&... p) {
                ((object.emplace_back(p.name, Json()),
                  WriteValue(std::invoke(p.get, record), object.back().second, mode)),
                 ...);
            },
            PropertiesOf<T>());
    }
}

template <class T>
void WriteValue(const T& value, Json& out, WriteMode mode) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatAsWritten(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        out = std::string(value);
    } else if constexpr (std::is_same_v<T, const char*>) {
        if (value == nullptr) {
            out = nullptr;
        } else {
            out = value;
        }
    } else if constexpr (std::is_same_v<T, DateTime>) {
        out = value.ToIso8601();
    } else if constexpr (IsNamed<T>::value) {
        static_assert(DescribedEnum<typename T::Enum>, "Named<E> needs BOOST_DESCRIBE_ENUM(E, ...)");
        out = EnumName(value.value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(DescribedEnum<T>, "every enum written as JSON needs BOOST_DESCRIBE_ENUM");
        if (mode == WriteMode::Names) {
            out = EnumName(value);
        } else {
            out = static_cast<std::underlying_type_t<T>>(value);
        }
    } else if constexpr (IsOptional<T>::value || IsSmartPointer<T>::value || std::is_pointer_v<T>) {
        if (value) {
            WriteValue(*value, out, mode);
        } else {
            out = nullptr;
        }
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(value.size());
        for (const auto& element : value) {
            array.emplace_back();
            WriteValue(static_cast<const typename T::value_type&>(element), array.back(), mode);
        }
    } else if constexpr (IsMap<T>::value) {
        static_assert(kIsMapKey<typename T::key_type>, "map keys must be text, integers or enums");
        out = Json::object();
        for (const auto& [key, element] : value) {
            WriteValue(element, out[MapKey(key, mode)], mode);
        }
    } else if constexpr (kIsJsonValue<T>) {
        out = Json(value);
    } else if constexpr (kIsRecord<T>) {
        WriteRecord(value, out, mode);
    } else {
        static_assert(kAlwaysFalse<T>, "type not supported by the JSON writer: describe it with "
                                       "BOOST_DESCRIBE_STRUCT or use a supported member type");
    }
}

}  // namespace detail

// The JSON value of `value`: a described record becomes an object of its public fields in
// declaration order (described bases first) followed by its properties; empty optionals and
// null pointers become null; DateTime ISO 8601 text; enums numbers (Rest) or names (Names).
template <class T>
Json ToJson(const T& value, WriteMode mode = WriteMode::Rest) {
    Json out;
    detail::WriteValue(value, out, mode);
    return out;
}

// Compact text of a JSON value. Text that is not valid UTF-8 has the bad bytes replaced by
// U+FFFD instead of failing the whole body.
std::string Dump(const Json& value);

template <class T>
std::string Write(const T& value, WriteMode mode = WriteMode::Rest) {
    return Dump(ToJson(value, mode));
}

}  // namespace engine::json
