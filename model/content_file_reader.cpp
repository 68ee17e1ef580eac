#include "model/content_file_reader.h"

#include <array>

namespace game {

namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

constexpr char kOther = 0, kQuote = 1, kOpen = 2, kClose = 3;

constexpr std::array<char, 256> MakeByteKinds() {
    std::array<char, 256> kinds{};
    kinds['"'] = kQuote;
    kinds['{'] = kOpen;
    kinds['['] = kOpen;
    kinds['}'] = kClose;
    kinds[']'] = kClose;
    return kinds;
}
constexpr std::array<char, 256> kByteKinds = MakeByteKinds();

}  // namespace

ContentArrayScanner::ContentArrayScanner(std::string_view text) : text_(text) {
    SkipWhitespace();
    if (pos_ < text_.size() && text_[pos_] == '[') {
        ++pos_;
    } else {
        done_ = true;
    }
}

void ContentArrayScanner::SkipWhitespace() {
    while (pos_ < text_.size() && IsWhitespace(text_[pos_])) ++pos_;
}

bool ContentArrayScanner::Next(std::string_view& element) {
    if (done_) return false;
    SkipWhitespace();
    if (pos_ >= text_.size()) {
        done_ = true;
        return false;
    }
    if (text_[pos_] == ']' && first_) {
        ++pos_;
        SkipWhitespace();
        done_ = true;
        clean_ = pos_ == text_.size();
        return false;
    }
    if (!first_) {
        if (text_[pos_] == ']') {
            ++pos_;
            SkipWhitespace();
            done_ = true;
            clean_ = pos_ == text_.size();
            return false;
        }
        if (text_[pos_] != ',') {
            done_ = true;
            return false;
        }
        ++pos_;
        SkipWhitespace();
    }
    first_ = false;
    if (!ScanElement(element)) {
        done_ = true;
        return false;
    }
    return true;
}

// Both scans work on local pointers: the text is read as chars, which may alias the scanner's
// own members, so stepping a member would store it on every byte.

bool ContentArrayScanner::SkipString() {
    // At the opening quote.
    const char* p = text_.data() + pos_ + 1;
    const char* const end = text_.data() + text_.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            pos_ = static_cast<size_t>(p - text_.data());
            return true;
        }
        if (c == '\\') ++p;
    }
    pos_ = text_.size();
    return false;
}

bool ContentArrayScanner::ScanElement(std::string_view& element) {
    const char* const begin = text_.data() + pos_;
    const char* const end = text_.data() + text_.size();
    const char* p = begin;
    if (p >= end || *p == ']' || *p == ',') return false;
    if (*p == '"') {
        if (!SkipString()) return false;
        element = text_.substr(static_cast<size_t>(begin - text_.data()), pos_ - static_cast<size_t>(begin - text_.data()));
        return true;
    }
    if (*p == '{' || *p == '[') {
        int depth = 0;
        while (true) {
            // Only quotes and brackets matter inside an element.
            while (p < end && kByteKinds[static_cast<unsigned char>(*p)] == kOther) ++p;
            if (p >= end) return false;
            const char kind = kByteKinds[static_cast<unsigned char>(*p++)];
            if (kind == kQuote) {
                bool escaped = false;
                while (p < end) {
                    const char c = *p++;
                    if (escaped) {
                        escaped = false;
                    } else if (c == '\\') {
                        escaped = true;
                    } else if (c == '"') {
                        break;
                    }
                }
                if (p >= end && (escaped || p[-1] != '"')) return false;
            } else if (kind == kOpen) {
                ++depth;
            } else if (--depth == 0) {
                break;
            }
        }
    } else {
        while (p < end && !IsWhitespace(*p) && *p != ',' && *p != ']') ++p;
    }
    pos_ = static_cast<size_t>(p - text_.data());
    element = std::string_view(begin, static_cast<size_t>(p - begin));
    return true;
}

}  // namespace game
