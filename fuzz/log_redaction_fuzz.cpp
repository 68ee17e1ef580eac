// Log redaction: whatever the body, quoting it neither crashes nor grows past its bound, and in
// a body that is JSON every password member's value comes out as "***", however its key is
// spelled or escaped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/reader.h"
#include "fuzz/fuzz_check.h"
#include "net/log_quote.h"

namespace {

bool IsPasswordKey(const std::string& key) {
    if (key.size() != 8) return false;
    static constexpr std::string_view kKey = "password";
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kKey[i]) return false;
    }
    return true;
}

bool NoPasswordValue(const engine::json::Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsPasswordKey(it.key()) ? it.value() != "***" : !NoPasswordValue(it.value())) return false;
        }
    } else if (value.is_array()) {
        for (const auto& element : value) {
            if (!NoPasswordValue(element)) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string redacted = game::RedactPasswords(text);
    const std::string quoted = game::QuoteForLog(text);
    FUZZ_CHECK(quoted.size() <= game::kLogQuoteLimit + 32);
    if (engine::json::ParseJson(text)) {
        auto again = engine::json::ParseJson(redacted);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(NoPasswordValue(*again));
    }
    return 0;
}
