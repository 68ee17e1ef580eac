#include "net/log_quote.h"

#include <cctype>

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

}  // namespace

std::string RedactPasswords(std::string_view text) {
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
