#include "net/log_quote.h"

#include <cctype>

#include "engine/json/reader.h"

namespace game {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool KeyAt(std::string_view text, size_t pos, std::string_view key) {
    if (pos + key.size() > text.size()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) != key[i]) return false;
    }
    return true;
}

// End of the JSON string starting at `open` (the quote), past its closing quote; the text's
// end when the string is not closed.
size_t StringEnd(std::string_view text, size_t open) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return text.size();
}

// End of the array or object starting at `open`, past its closing bracket; the text's end when
// it is not closed.
size_t BracketsEnd(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '"') {
            i = StringEnd(text, i) - 1;
        } else if (text[i] == '[' || text[i] == '{') {
            ++depth;
        } else if ((text[i] == ']' || text[i] == '}') && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

bool IsPasswordKey(std::string_view key) { return key.size() == 8 && KeyAt(key, 0, "password"); }

// Replaces every password member's value, whatever its type; true when one was found.
bool RedactParsed(engine::json::Json& value) {
    bool found = false;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsPasswordKey(it.key())) {
                it.value() = "***";
                found = true;
            } else {
                found = RedactParsed(it.value()) || found;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) found = RedactParsed(element) || found;
    }
    return found;
}

// Text that is no JSON (an error page, a body cut off): keys are found in the text itself.
std::string RedactText(std::string_view text) {
    static constexpr std::string_view kKey = "\"password\"";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"' && KeyAt(text, i, kKey)) {
            size_t p = i + kKey.size();
            while (p < text.size() && IsSpace(text[p])) ++p;
            if (p < text.size() && text[p] == ':') {
                ++p;
                while (p < text.size() && IsSpace(text[p])) ++p;
                size_t valueEnd = p;
                if (p < text.size() && text[p] == '"') {
                    valueEnd = StringEnd(text, p);
                } else if (p < text.size() && (text[p] == '[' || text[p] == '{')) {
                    valueEnd = BracketsEnd(text, p);
                } else {
                    while (valueEnd < text.size() && !IsSpace(text[valueEnd]) && text[valueEnd] != ',' &&
                           text[valueEnd] != '}' && text[valueEnd] != ']') {
                        ++valueEnd;
                    }
                }
                if (valueEnd > p) {
                    out.append(text.substr(i, p - i));
                    out.append("\"***\"");
                    i = valueEnd;
                    continue;
                }
            }
            // A string that merely reads "password" (a value, or a key with nothing after it).
            out.append(text.substr(i, kKey.size()));
            i += kKey.size();
            continue;
        }
        if (text[i] == '"') {
            // Skip whole strings so a value containing "password" is not read as a key.
            size_t end = StringEnd(text, i);
            if (end < text.size() || text.back() == '"') {
                out.append(text.substr(i, end - i));
                i = end;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace

std::string RedactPasswords(std::string_view text) {
    // Parsed keys are compared unescaped: "pass\u0077ord" is a password key too.
    if (auto parsed = engine::json::ParseJson(text)) {
        if (!RedactParsed(*parsed)) return std::string(text);
        return parsed->dump(-1, ' ', false, engine::json::Json::error_handler_t::replace);
    }
    return RedactText(text);
}

std::string QuoteForLog(std::string_view text) {
    std::string redacted = RedactPasswords(text);
    if (redacted.size() <= kLogQuoteLimit) return redacted;
    size_t cut = kLogQuoteLimit;
    // Back off over UTF-8 continuation bytes so the line stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(redacted[cut]) & 0xC0) == 0x80) --cut;
    std::string out = redacted.substr(0, cut);
    out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace game
