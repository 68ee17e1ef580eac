#pragma once
#include "engine/core/date_time.h"
#include "engine/json/detail/traits.h"
#include "engine/json/options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// What the two readers share: the failure report, number and text conversions, and the rule
// that picks the member a key fills.
namespace engine::json::detail {

struct ReadContext {
    ReadOptions options;
    std::string why;
    // Where the failure lies, innermost segment first ("qty", "[3]", "items"); the readers add
    // segments while they unwind, so a successful read builds none.
    std::vector<std::string> path;

    bool IgnoreCase() const { return options.keys == KeyMatch::ExactThenIgnoreCase; }
    bool Fail(std::string reason) {
        why = std::move(reason);
        return false;
    }
    bool FailInside(std::string segment) {
        path.push_back(std::move(segment));
        return false;
    }
    // "items[3].qty: expected an integer, found string \"x\"".
    std::string Describe() const;
};

// Puts the failure's description into `error` (when given); always false.
bool Report(const ReadContext& ctx, std::string* error);

std::string IndexSegment(size_t index);
// A short, quoted excerpt of a text for failure reports.
std::string Excerpt(std::string_view text);
std::string NumberText(double value);

template <class T>
const char* Expected() {
    if constexpr (std::is_same_v<T, bool>) {
        return "a boolean";
    } else if constexpr (std::is_integral_v<T>) {
        return "an integer";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "a number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "a string";
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return "an ISO 8601 date-time string";
    } else if constexpr (std::is_enum_v<T> || IsNamed<T>::value) {
        return "an enum name or number";
    } else if constexpr (IsVector<T>::value) {
        return "an array";
    } else {
        return "an object";
    }
}

template <class I>
bool IntegerFrom(int64_t value, I& out, ReadContext& ctx) {
    if constexpr (std::is_signed_v<I>) {
        if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max()) {
            return ctx.Fail("number " + std::to_string(value) + " is out of range");
        }
    } else {
        if (value < 0 || static_cast<uint64_t>(value) > std::numeric_limits<I>::max()) {
            return ctx.Fail("number " + std::to_string(value) + " is out of range");
        }
    }
    out = static_cast<I>(value);
    return true;
}

template <class I>
bool IntegerFrom(uint64_t value, I& out, ReadContext& ctx) {
    if (value > static_cast<uint64_t>(std::numeric_limits<I>::max())) {
        return ctx.Fail("number " + std::to_string(value) + " is out of range");
    }
    out = static_cast<I>(value);
    return true;
}

// A number written with a fraction or exponent fills an integer only when its value is whole
// (3.0, 1e3); 2.5 is a mismatch, not a rounding.
template <class I>
bool IntegerFrom(double value, I& out, ReadContext& ctx) {
    if (!std::isfinite(value) || std::trunc(value) != value) {
        return ctx.Fail("expected an integer, found number " + NumberText(value));
    }
    // Both limits are exact as doubles once written as powers of two.
    constexpr double kUpper = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
    constexpr double kLower = static_cast<double>(std::numeric_limits<I>::min());
    if (value >= kUpper || value < kLower) {
        return ctx.Fail("number " + NumberText(value) + " is out of range");
    }
    out = static_cast<I>(value);
    return true;
}

template <class F>
void FloatFrom(double value, F& out) {
    if constexpr (std::is_same_v<F, float>) {
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
            constexpr float kInfinity = std::numeric_limits<float>::infinity();
            out = value > 0 ? kInfinity : -kInfinity;
            return;
        }
    }
    out = static_cast<F>(value);
}

template <class E>
bool EnumFromText(std::string_view text, E& out, ReadContext& ctx) {
    static_assert(DescribedEnum<E>, "every enum read from JSON needs BOOST_DESCRIBE_ENUM");
    if (auto value = ParseEnum<E>(text, ctx.IgnoreCase())) {
        out = *value;
        return true;
    }
    return ctx.Fail(Excerpt(text) + " names no member of the enum");
}

template <class E, class N>
bool EnumFromNumber(N number, E& out, ReadContext& ctx) {
    static_assert(DescribedEnum<E>, "every enum read from JSON needs BOOST_DESCRIBE_ENUM");
    std::underlying_type_t<E> raw{};
    if (!IntegerFrom(number, raw, ctx)) return false;
    out = static_cast<E>(raw);
    return true;
}

bool DateTimeFromText(std::string_view text, DateTime& out, ReadContext& ctx);

template <class K>
bool MapKeyFrom(std::string_view key, K& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<K, std::string>) {
        out.assign(key);
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        return EnumFromText(key, out, ctx);
    } else {
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), out);
        if (error != std::errc() || end != key.data() + key.size()) {
            return ctx.Fail("key " + Excerpt(key) + " is not an integer");
        }
        return true;
    }
}

// Picks the member each key of one object fills. A key equal to a member's name fills it; a
// key equal only ignoring case fills the first such member unless that member has its exact
// key in the object (before or after). Returns -1 for a key to skip.
template <class T>
class KeyResolver {
public:
    explicit KeyResolver(const ReadContext& ctx) : ignoreCase_(ctx.IgnoreCase()) {}

    int Resolve(std::string_view key) {
        int index = RecordKeys<T>::FindExact(key, hint_);
        if (index >= 0) {
            exact_[static_cast<size_t>(index)] = true;
            hint_ = static_cast<size_t>(index) + 1;
            return index;
        }
        if (!ignoreCase_) return -1;
        index = RecordKeys<T>::FindIgnoreCase(key);
        if (index < 0 || exact_[static_cast<size_t>(index)]) return -1;
        return index;
    }

private:
    std::array<bool, RecordKeys<T>::kCount> exact_{};
    size_t hint_ = 0;
    bool ignoreCase_;
};

template <class P>
inline constexpr bool kHasSetter = !std::is_same_v<std::decay_t<decltype(std::declval<P>().set)>, NoSetter>;

// One reader per member of T, fields then properties (null for a property without a setter);
// `ReadOne` is the reader's `bool(Source, Value&, ReadContext&)`.
template <class T, class Source, class ReadOne>
struct MemberReaders {
    using Fn = bool (*)(Source, T&, ReadContext&);
    static constexpr size_t kCount = RecordKeys<T>::kCount;

    static const std::array<Fn, kCount>& Table() {
        static const std::array<Fn, kCount> table = [] {
            std::array<Fn, kCount> result{};
            size_t i = 0;
            boost::mp11::mp_for_each<Members<T>>([&](auto d) {
                using D = decltype(d);
                result[i++] = [](Source source, T& record, ReadContext& ctx) {
                    return ReadOne::Read(source, record.*D::pointer, ctx);
                };
            });
            if constexpr (HasJsonProperties<T>) {
                using Tuple = std::decay_t<decltype(PropertiesOf<T>())>;
                boost::mp11::mp_for_each<boost::mp11::mp_iota_c<std::tuple_size_v<Tuple>>>([&](auto I) {
                    using Index = decltype(I);
                    using P = std::tuple_element_t<Index::value, Tuple>;
                    if constexpr (kHasSetter<P>) {
                        result[i] = [](Source source, T& record, ReadContext& ctx) {
                            const auto& property = std::get<Index::value>(PropertiesOf<T>());
                            // Start from the current value so that a partial object keeps the rest.
                            auto value = std::invoke(property.get, std::as_const(record));
                            if (!ReadOne::Read(source, value, ctx)) return false;
                            std::invoke(property.set, record, std::move(value));
                            return true;
                        };
                    }
                    ++i;
                });
            }
            return result;
        }();
        return table;
    }
};

}  // namespace engine::json::detail
