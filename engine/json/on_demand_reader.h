/*
 * Reads JSON text straight into records through simdjson On-Demand, which parses lazily and moves
 * forward through the text. ReadOnDemand pads the text and passes it to ReadDocument, which opens
 * the root and calls OnDemandReader::Read. Read picks a branch from the C++ type and calls itself
 * for elements, while Record reaches its members through the MemberReaders table, which leads back
 * to Read. A ReadContext travels along: the innermost failure sets its reason, and the records,
 * arrays and maps around it add path segments while returning false. Values have to be consumed in
 * document order, while the parser and the padded text are alive.
 */
#pragma once
#include "engine/json/detail/read_support.h"
#include "engine/json/options.h"
#include "engine/json/reader.h"

#include <simdjson.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

namespace detail {

namespace od = simdjson::ondemand;

const char* TypeName(od::json_type type);
bool InvalidJson(simdjson::error_code error, ReadContext& ctx);

// The same rules as the nlohmann reader, over simdjson On-Demand values: each object's fields
// are walked once in document order, each key resolved to a member and read straight into it;
// values of unknown keys are skipped without being built.
struct OnDemandReader {
    template <class T>
    static bool Read(od::value& value, T& out, ReadContext& ctx);

    // A value of the wrong type; the value is still checked, so that broken text (tru, 12x)
    // reports itself as such rather than as a mismatch.
    template <class T>
    static bool Mismatch(od::value& value, od::json_type type, ReadContext& ctx) {
        // A 2 read into a std::string gives "expected a string, found number 2".
        std::string found = std::string("expected ") + Expected<T>() + ", found " + TypeName(type);
        switch (type) {
            case od::json_type::string: {
                std::string_view text;
                if (auto error = value.get_string().get(text)) return InvalidJson(error, ctx);
                found += " " + Excerpt(text);
                break;
            }
            case od::json_type::number: {
                std::string token;
                if (!NumberToken(value, token, ctx)) return false;
                found += " " + token;
                break;
            }
            case od::json_type::boolean: {
                bool flag = false;
                if (auto error = value.get_bool().get(flag)) return InvalidJson(error, ctx);
                break;
            }
            default:
                break;
        }
        return ctx.Fail(std::move(found));
    }

    // Gives a number's text for a report; on a malformed number it returns false with the reason
    // already in ctx.
    static bool NumberToken(od::value& value, std::string& token, ReadContext& ctx);

    // Called once type() has said null, which simdjson judges by the first character alone. The
    // token is still checked in full here, so nul or nope fails as invalid JSON instead of passing
    // for null.
    static bool Null(od::value& value, ReadContext& ctx) {
        bool isNull = false;
        if (auto error = value.is_null().get(isNull)) return InvalidJson(error, ctx);
        if (!isNull) return InvalidJson(simdjson::N_ATOM_ERROR, ctx);
        return true;
    }

    template <class I>
    static bool Integer(od::value& value, od::json_type type, I& out, ReadContext& ctx) {
        if (type != od::json_type::number) return Mismatch<I>(value, type, ctx);
        od::number number;
        if (auto error = value.get_number().get(number)) {
            // An integer beyond 64 bits still reads as a double, which reports it out of range.
            double big = 0;
            if (value.get_double().get(big) != simdjson::SUCCESS) return InvalidJson(error, ctx);
            return IntegerFrom(big, out, ctx);
        }
        // simdjson reports unsigned only for integers above the int64_t maximum, and a fraction or
        // exponent as a double; so 3.0 takes the last branch and still fills an integer with 3.
        switch (number.get_number_type()) {
            case od::number_type::signed_integer:
                return IntegerFrom(number.get_int64(), out, ctx);
            case od::number_type::unsigned_integer:
                return IntegerFrom(number.get_uint64(), out, ctx);
            default:
                return IntegerFrom(number.get_double(), out, ctx);
        }
    }

    template <class E>
    static bool Enum(od::value& value, od::json_type type, E& out, ReadContext& ctx) {
        if (type == od::json_type::string) {
            std::string_view text;
            if (auto error = value.get_string().get(text)) return InvalidJson(error, ctx);
            // The text may be a member's name or its number: "2" gives the same value as 2, since
            // ParseEnum falls back to digits.
            return EnumFromText(text, out, ctx);
        }
        if (type == od::json_type::number) {
            // Integer checks against the underlying type, so 300 for an enum over uint8_t is out
            // of range and does not wrap to 44. A number in range is stored even when no member
            // has it.
            std::underlying_type_t<E> raw{};
            if (!Integer(value, type, raw, ctx)) return false;
            out = static_cast<E>(raw);
            return true;
        }
        return Mismatch<E>(value, type, ctx);
    }

    template <class J>
    static bool RawJson(od::value& value, od::json_type type, J& out, ReadContext& ctx);

    template <class T>
    static bool Record(od::value& value, od::json_type type, T& out, ReadContext& ctx) {
        if (type != od::json_type::object) return Mismatch<T>(value, type, ctx);
        od::object object;
        if (auto error = value.get_object().get(object)) return InvalidJson(error, ctx);
        using Readers = MemberReaders<T, od::value&, OnDemandReader>;
        const auto& readers = Readers::Table();
        // One resolver per object: it remembers which exact keys were seen and where the next key
        // is expected.
        KeyResolver<T> resolver(ctx);
        for (auto entry : object) {
            od::field field;
            if (auto error = std::move(entry).get(field)) return InvalidJson(error, ctx);
            std::string_view key;
            // The unescaped key lives in the parser's string buffer, so it stays readable after
            // the value has been read.
            if (auto error = field.unescaped_key().get(key)) return InvalidJson(error, ctx);
            int index = resolver.Resolve(key);
            // The value is left untouched; simdjson steps over it when the loop moves on.
            if (index < 0) continue;
            auto read = readers[static_cast<size_t>(index)];
            if (read == nullptr) continue;  // a property without a setter
            // Members are filled in place, so those read before the failure keep their new values.
            // The segment is the key as the document spells it.
            if (!read(field.value(), out, ctx)) return ctx.FailInside(std::string(key));
        }
        return true;
    }
};

// Fills `out` from one value, choosing the branch by T at compile time. On failure a vector, map
// or smart pointer keeps its old content, whereas a record may be part-filled.
template <class T>
bool OnDemandReader::Read(od::value& value, T& out, ReadContext& ctx) {
    od::json_type type;
    if (auto error = value.type().get(type)) return InvalidJson(error, ctx);
    if constexpr (IsOptional<T>::value) {
        if (type == od::json_type::null) {
            if (!Null(value, ctx)) return false;
            out.reset();
            return true;
        }
        // An optional that already holds a value is read over, so a partial object keeps its other
        // members. type() does not consume the value, so the nested Read can ask for it again.
        if (!out) out.emplace();
        return Read(value, *out, ctx);
    } else if constexpr (IsSmartPointer<T>::value) {
        if (type == od::json_type::null) {
            if (!Null(value, ctx)) return false;
            out.reset();
            return true;
        }
        // A smart pointer gets a new object, so other owners of the old one see no change, and
        // members whose keys are missing take defaults instead of the old object's values.
        T fresh(new typename T::element_type());
        if (!Read(value, *fresh, ctx)) return false;
        out = std::move(fresh);
        return true;
    } else if constexpr (kIsJsonValue<T>) {
        // Comes before the null rule below because a JSON member stores null as a value.
        return RawJson(value, type, out, ctx);
    } else {
        // Null for a member that cannot hold it keeps the member's default.
        if (type == od::json_type::null) return Null(value, ctx);
        // bool has to be tested before the integer branch, since std::is_integral_v<bool> is true.
        if constexpr (std::is_same_v<T, bool>) {
            if (type != od::json_type::boolean) return Mismatch<T>(value, type, ctx);
            bool flag = false;
            if (auto error = value.get_bool().get(flag)) return InvalidJson(error, ctx);
            out = flag;
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            return Integer(value, type, out, ctx);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (type != od::json_type::number) return Mismatch<T>(value, type, ctx);
            double number = 0;
            if (auto error = value.get_double().get(number)) return InvalidJson(error, ctx);
            FloatFrom(number, out);
            return true;
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, DateTime>) {
            if (type != od::json_type::string) return Mismatch<T>(value, type, ctx);
            std::string_view text;
            if (auto error = value.get_string().get(text)) return InvalidJson(error, ctx);
            if constexpr (std::is_same_v<T, DateTime>) {
                return DateTimeFromText(text, out, ctx);
            } else {
                out.assign(text);
                return true;
            }
        } else if constexpr (IsNamed<T>::value) {
            return Enum(value, type, out.value, ctx);
        } else if constexpr (std::is_enum_v<T>) {
            return Enum(value, type, out, ctx);
        } else if constexpr (IsVector<T>::value) {
            if (type != od::json_type::array) return Mismatch<T>(value, type, ctx);
            od::array array;
            if (auto error = value.get_array().get(array)) return InvalidJson(error, ctx);
            // Elements gather in a separate vector, so the array replaces the old content instead
            // of adding to it, and a failure midway leaves `out` as it was.
            T result;
            size_t index = 0;
            for (auto entry : array) {
                od::value element;
                if (auto error = entry.get(element)) return InvalidJson(error, ctx);
                // A null element leaves this default: [1,null,3] gives a std::vector<int> of 1, 0,
                // 3.
                typename T::value_type item{};
                if (!Read(element, item, ctx)) return ctx.FailInside(IndexSegment(index));
                result.push_back(std::move(item));
                ++index;
            }
            out = std::move(result);
            return true;
        } else if constexpr (IsMap<T>::value) {
            static_assert(kIsMapKey<typename T::key_type>, "map keys must be text, integers or enums");
            if (type != od::json_type::object) return Mismatch<T>(value, type, ctx);
            od::object object;
            if (auto error = value.get_object().get(object)) return InvalidJson(error, ctx);
            T result;
            for (auto entry : object) {
                od::field field;
                if (auto error = std::move(entry).get(field)) return InvalidJson(error, ctx);
                std::string_view text;
                if (auto error = field.unescaped_key().get(text)) return InvalidJson(error, ctx);
                typename T::key_type key{};
                if (!MapKeyFrom(text, key, ctx)) return ctx.FailInside(std::string(text));
                typename T::mapped_type element{};
                if (!Read(field.value(), element, ctx)) return ctx.FailInside(std::string(text));
                // The last duplicate wins, and different spellings can meet in one key: "1" and
                // "01" are the same int.
                result.insert_or_assign(std::move(key), std::move(element));
            }
            out = std::move(result);
            return true;
        } else if constexpr (kIsRecord<T>) {
            return Record(value, type, out, ctx);
        } else {
            static_assert(kAlwaysFalse<T>, "type not supported by the JSON reader: describe it with "
                                           "BOOST_DESCRIBE_STRUCT or use a supported member type");
            return false;
        }
    }
}

// Keeps a value as a JSON tree. Strings, booleans and null are assigned directly; for objects,
// arrays and numbers the raw text is cut out and parsed by nlohmann, which also checks its content
// in full.
template <class J>
bool OnDemandReader::RawJson(od::value& value, od::json_type type, J& out, ReadContext& ctx) {
    std::string_view raw;
    switch (type) {
        case od::json_type::object: {
            od::object object;
            if (auto error = value.get_object().get(object)) return InvalidJson(error, ctx);
            if (auto error = object.raw_json().get(raw)) return InvalidJson(error, ctx);
            break;
        }
        case od::json_type::array: {
            od::array array;
            if (auto error = value.get_array().get(array)) return InvalidJson(error, ctx);
            if (auto error = array.raw_json().get(raw)) return InvalidJson(error, ctx);
            break;
        }
        case od::json_type::string: {
            std::string_view text;
            if (auto error = value.get_string().get(text)) return InvalidJson(error, ctx);
            out = std::string(text);
            return true;
        }
        case od::json_type::boolean: {
            bool flag = false;
            if (auto error = value.get_bool().get(flag)) return InvalidJson(error, ctx);
            out = flag;
            return true;
        }
        case od::json_type::null:
            if (!Null(value, ctx)) return false;
            out = nullptr;
            return true;
        default:
            // A number comes here; its token may carry trailing spaces, which the parser skips.
            raw = value.raw_json_token();
            break;
    }
    try {
        out = J::parse(raw.begin(), raw.end());
    } catch (const typename J::exception& e) {
        return ctx.Fail(std::string("invalid JSON: ") + e.what());
    }
    return true;
}

// Reads a whole document; `json` must hold a JSON object or array.
template <class T>
bool ReadDocument(const simdjson::padded_string_view json, T& out, ReadContext& ctx) {
    // Declared before the document because the document, its values and their strings depend on
    // the parser.
    od::parser parser;
    od::document document;
    if (auto error = parser.iterate(json).get(document)) return InvalidJson(error, ctx);
    od::value root;
    // simdjson refuses to hand out a root number, string, boolean or null as a value; that one
    // error leads to the fallback below.
    if (auto error = document.get_value().get(root)) {
        if (error != simdjson::SCALAR_DOCUMENT_AS_VALUE) return InvalidJson(error, ctx);
        // A lone scalar is never what is wanted here; the DOM reader says why in its words.
        std::string_view text(json.data(), json.size());
        std::string why;
        auto value = ParseJson(text, &why);
        if (value && engine::json::Read(*value, out, ctx.options, &why)) return true;
        return ctx.Fail(std::move(why));
    }
    if (!OnDemandReader::Read(root, out, ctx)) return false;
    // Anything after the root value makes the text invalid.
    const char* rest = nullptr;
    // current_location() gives an error once the text is used up, so success means something
    // remains, as with [1] [2]. `out` is already filled by then even though the read fails.
    if (document.current_location().get(rest) == simdjson::SUCCESS) {
        return ctx.Fail("invalid JSON: content after the end of the document");
    }
    return true;
}

}  // namespace detail

// Fills `out` from JSON text with simdjson On-Demand: the rules of `Read` (key matching,
// unknown keys skipped, defaults kept, a mismatch failing with "path: why"), built straight
// into the records without a DOM. The text must hold an object or an array at its root
// (a content file's array, or a wrapper record such as {"items":[...]}). Values under unknown
// keys are skipped after a structural check only, not fully validated.
template <class T>
bool ReadOnDemand(std::string_view json, T& out, ReadOptions options = {}, std::string* error = nullptr) {
    static_assert(detail::kIsRecord<T> || detail::IsVector<T>::value || detail::IsMap<T>::value,
                  "the On-Demand reader reads an object or an array at the root");
    detail::ReadContext ctx{options, {}, {}};
    // simdjson reads a little past the end of the text, so it works on a padded copy.
    simdjson::padded_string padded(json.data(), json.size());
    return detail::ReadDocument(padded, out, ctx) || detail::Report(ctx, error);
}

// A content file that is a JSON array of records.
template <class T>
bool ReadArrayOnDemand(std::string_view json, std::vector<T>& out, ReadOptions options = {},
                       std::string* error = nullptr) {
    return ReadOnDemand(json, out, options, error);
}

// Starts from a value-initialised T, so members whose keys are missing hold their defaults; a
// part-filled value is dropped on failure.
template <class T>
std::optional<T> ParseOnDemand(std::string_view json, ReadOptions options = {}, std::string* error = nullptr) {
    T value{};
    if (!ReadOnDemand(json, value, options, error)) return std::nullopt;
    return value;
}

}  // namespace engine::json
