#pragma once
#include "engine/json/detail/read_support.h"
#include "engine/json/options.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

namespace detail {

template <class J>
std::string Found(const J& json) {
    std::string text = "found ";
    text += json.type_name();
    if (json.is_string()) {
        text += ' ';
        text += Excerpt(*json.template get_ptr<const typename J::string_t*>());
    } else if (const auto* u = json.template get_ptr<const typename J::number_unsigned_t*>()) {
        text += ' ' + std::to_string(*u);
    } else if (const auto* i = json.template get_ptr<const typename J::number_integer_t*>()) {
        text += ' ' + std::to_string(*i);
    } else if (const auto* f = json.template get_ptr<const typename J::number_float_t*>()) {
        text += ' ' + NumberText(*f);
    }
    return text;
}

template <class J>
struct ValueReader {
    template <class T>
    static bool Read(const J& json, T& out, ReadContext& ctx);

    template <class T>
    static bool Mismatch(const J& json, ReadContext& ctx) {
        return ctx.Fail(std::string("expected ") + Expected<T>() + ", " + Found(json));
    }

    template <class I>
    static bool Integer(const J& json, I& out, ReadContext& ctx) {
        if (const auto* u = json.template get_ptr<const typename J::number_unsigned_t*>()) {
            return IntegerFrom(static_cast<uint64_t>(*u), out, ctx);
        }
        if (const auto* i = json.template get_ptr<const typename J::number_integer_t*>()) {
            return IntegerFrom(static_cast<int64_t>(*i), out, ctx);
        }
        if (const auto* f = json.template get_ptr<const typename J::number_float_t*>()) {
            return IntegerFrom(static_cast<double>(*f), out, ctx);
        }
        return Mismatch<I>(json, ctx);
    }

    template <class E>
    static bool Enum(const J& json, E& out, ReadContext& ctx) {
        if (const auto* text = json.template get_ptr<const typename J::string_t*>()) {
            return EnumFromText(*text, out, ctx);
        }
        if (json.is_number()) {
            std::underlying_type_t<E> raw{};
            if (!Integer(json, raw, ctx)) return false;
            out = static_cast<E>(raw);
            return true;
        }
        return Mismatch<E>(json, ctx);
    }

    template <class T>
    static bool Record(const J& json, T& out, ReadContext& ctx) {
        if (!json.is_object()) return Mismatch<T>(json, ctx);
        using Readers = MemberReaders<T, const J&, ValueReader>;
        const auto& readers = Readers::Table();
        KeyResolver<T> resolver(ctx);
        for (auto it = json.begin(); it != json.end(); ++it) {
            int index = resolver.Resolve(it.key());
            if (index < 0) continue;
            auto read = readers[static_cast<size_t>(index)];
            if (read == nullptr) continue;  // a property without a setter
            if (!read(it.value(), out, ctx)) return ctx.FailInside(it.key());
        }
        return true;
    }
};

template <class J>
template <class T>
bool ValueReader<J>::Read(const J& json, T& out, ReadContext& ctx) {
    if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        if (!out) out.emplace();
        return Read(json, *out, ctx);
    } else if constexpr (IsSmartPointer<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        // A fresh object: the old one may be shared with others.
        T fresh(new typename T::element_type());
        if (!Read(json, *fresh, ctx)) return false;
        out = std::move(fresh);
        return true;
    } else if constexpr (kIsJsonValue<T>) {
        out = T(json);
        return true;
    } else {
        // Null for a member that cannot hold it keeps the member's default.
        if (json.is_null()) return true;
        if constexpr (std::is_same_v<T, bool>) {
            const auto* value = json.template get_ptr<const typename J::boolean_t*>();
            if (value == nullptr) return Mismatch<T>(json, ctx);
            out = *value;
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            return Integer(json, out, ctx);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!json.is_number()) return Mismatch<T>(json, ctx);
            FloatFrom(json.template get<double>(), out);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            const auto* value = json.template get_ptr<const typename J::string_t*>();
            if (value == nullptr) return Mismatch<T>(json, ctx);
            out = *value;
            return true;
        } else if constexpr (std::is_same_v<T, DateTime>) {
            const auto* value = json.template get_ptr<const typename J::string_t*>();
            if (value == nullptr) return Mismatch<T>(json, ctx);
            return DateTimeFromText(*value, out, ctx);
        } else if constexpr (IsNamed<T>::value) {
            return Enum(json, out.value, ctx);
        } else if constexpr (std::is_enum_v<T>) {
            return Enum(json, out, ctx);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) return Mismatch<T>(json, ctx);
            T result;
            result.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                typename T::value_type element{};
                if (!Read(json[i], element, ctx)) return ctx.FailInside(IndexSegment(i));
                result.push_back(std::move(element));
            }
            out = std::move(result);
            return true;
        } else if constexpr (IsMap<T>::value) {
            static_assert(kIsMapKey<typename T::key_type>, "map keys must be text, integers or enums");
            if (!json.is_object()) return Mismatch<T>(json, ctx);
            T result;
            for (auto it = json.begin(); it != json.end(); ++it) {
                typename T::key_type key{};
                if (!MapKeyFrom(it.key(), key, ctx)) return ctx.FailInside(it.key());
                typename T::mapped_type element{};
                if (!Read(it.value(), element, ctx)) return ctx.FailInside(it.key());
                result.insert_or_assign(std::move(key), std::move(element));
            }
            out = std::move(result);
            return true;
        } else if constexpr (kIsRecord<T>) {
            return Record(json, out, ctx);
        } else {
            static_assert(kAlwaysFalse<T>, "type not supported by the JSON reader: describe it with "
                                           "BOOST_DESCRIBE_STRUCT or use a supported member type");
            return false;
        }
    }
}

}  // namespace detail

// Fills `out` from a JSON value (nlohmann::json or ordered_json): keys matched as
// `options.keys` says, unknown keys ignored, missing keys and nulls leave the member as it is
// (an optional or pointer becomes empty on null), enums from a number or a name, DateTime from
// ISO 8601 text, integers from whole numbers only. A value of the wrong type fails the whole
// read; `error` then says where and why ("items[2].qty: expected an integer, found string
// \"x\""), and `out` may be partly filled. A null in place of the whole value fails unless T
// can hold null.
template <class T, class J>
    requires detail::kIsJsonValue<J>
bool Read(const J& json, T& out, ReadOptions options = {}, std::string* error = nullptr) {
    detail::ReadContext ctx{options, {}, {}};
    if constexpr (!detail::kIsNullable<T>) {
        if (json.is_null()) {
            ctx.Fail(std::string("expected ") + detail::Expected<T>() + ", found null");
            return detail::Report(ctx, error);
        }
    }
    return detail::ValueReader<J>::Read(json, out, ctx) || detail::Report(ctx, error);
}

// Parses JSON text, keeping each object's keys in document order, in time linear in its size.
// Text nested deeper than kMaxNesting fails as malformed text does. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// A fresh T read from JSON text, or nullopt with `error` set.
template <class T>
std::optional<T> Parse(std::string_view text, ReadOptions options = {}, std::string* error = nullptr) {
    auto json = ParseJson(text, error);
    if (!json) return std::nullopt;
    T value{};
    if (!Read(*json, value, options, error)) return std::nullopt;
    return value;
}

}  // namespace engine::json
