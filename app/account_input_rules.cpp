/*
 * Decodes UTF-8 by hand so that the account forms can measure and inspect text by code point. The
 * text functions walk the string with the same decoder and advance by the bytes it reports, which
 * is at least one, so each walk ends even on broken input. Malformed bytes are not whitespace, so
 * trimming keeps them.
 */
#include "app/account_input_rules.h"


namespace game {

namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t bytes;
    bool valid;
};

// One code point starting at `pos`; a malformed sequence yields its first byte alone.
Decoded DecodeAt(std::string_view text, std::size_t pos) {
    // `pos` must lie inside `text`: the lead byte is read before the bounds check.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return {0xFFFD, 1, false};
    }
    if (pos + length > text.size()) return {0xFFFD, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return {0xFFFD, 1, false};
        cp = (cp << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the end of Unicode: C0 80 decodes to 0,
    // below the minimum 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0xFFFD, 1, false};
    return {cp, length, true};
}

}  // namespace

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        // U+1F600 is four bytes but two units; U+00E9 is two bytes but one unit.
        units += d.codePoint >= 0x10000 ? 2 : 1;
        pos += d.bytes;
    }
    return units;
}

bool IsWhitespace(char32_t c) {
    if (c >= 0x09 && c <= 0x0D) return true;
    switch (c) {
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

bool ContainsWhitespace(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        if (d.valid && IsWhitespace(d.codePoint)) return true;
        pos += d.bytes;
    }
    return false;
}

std::string TrimTrailingWhitespace(std::string_view text) {
    std::size_t keep = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        pos += d.bytes;
        // "ab" and two spaces leave `keep` at 2; text of whitespace alone leaves it at 0.
        if (!(d.valid && IsWhitespace(d.codePoint))) keep = pos;
    }
    return std::string(text.substr(0, keep));
}

}  // namespace game
