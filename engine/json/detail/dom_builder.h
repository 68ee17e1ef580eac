#pragma once
#include "engine/json/options.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::json::detail {

// Builds a Json value from the parser's events, for text and MessagePack alike, with two
// guards for input from outside:
// - nesting deeper than kMaxNesting stops the parse (the MessagePack reader recurses once per
//   level, so a deep enough payload would otherwise overflow the stack);
// - an object's keys go in in linear time: the order-keeping object looks each new key up
//   among all earlier ones, which made a reply of many keys quadratic. A duplicate key keeps
//   its first place and takes the last value, as the order-keeping object does.
class DomBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return Put(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Put(Json(value)) != nullptr; }
    bool number_integer(number_integer_t value) { return Put(Json(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return Put(Json(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t&) { return Put(Json(value)) != nullptr; }
    bool string(string_t& value) { return Put(Json(std::move(value))) != nullptr; }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(string_t& value) {
        key_ = std::move(value);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    bool TooDeep() const { return tooDeep_; }
    const std::string& Error() const { return error_; }
    Json& Result() { return root_; }

private:
    // Objects with more keys than this find duplicates through an index of their keys.
    static constexpr std::size_t kScanLimit = 16;

    struct Open_ {
        Json* value;
        std::unordered_map<std::string, std::size_t> keys;
    };

    bool Open(Json value) {
        if (open_.size() >= kMaxNesting) {
            tooDeep_ = true;
            error_ = "nesting deeper than " + std::to_string(kMaxNesting) + " levels";
            return false;
        }
        Json* placed = Put(std::move(value));
        if (placed == nullptr) return false;
        // An open container's parent gains no element until it closes, so the pointer holds.
        open_.push_back({placed, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json* Put(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Open_& top = open_.back();
        if (top.value->is_array()) {
            auto& array = top.value->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        auto& object = top.value->get_ref<Json::object_t&>();
        // The object is a vector of pairs underneath; its own insert searches every key.
        auto& entries = static_cast<Json::object_t::Container&>(object);
        if (entries.size() < kScanLimit) {
            for (auto& entry : entries) {
                if (entry.first == key_) {
                    entry.second = std::move(value);
                    return &entry.second;
                }
            }
        } else {
            if (top.keys.empty()) {
                for (std::size_t i = 0; i < entries.size(); ++i) top.keys.emplace(entries[i].first, i);
            }
            auto [it, added] = top.keys.emplace(key_, entries.size());
            if (!added) {
                entries[it->second].second = std::move(value);
                return &entries[it->second].second;
            }
        }
        entries.emplace_back(std::move(key_), std::move(value));
        return &entries.back().second;
    }

    Json root_;
    std::vector<Open_> open_;
    string_t key_;
    std::string error_;
    bool tooDeep_ = false;
};

}  // namespace engine::json::detail
