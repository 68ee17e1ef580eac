/*
 * Holds the text of an input field and passes each new value through one filter for content type
 * and length. SetText notifies listeners only when the filtered text differs, and Type adds the
 * checks and the end-of-edit event of a user's entry.
 */
#include "engine/ui/input_field.h"

#include <vector>

namespace engine {

namespace {

// Splits UTF-8 text into its characters (malformed bytes count as one character each).
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so three bytes.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the string counts as one byte, which also keeps the
        // loop below in bounds.
        if (i + len > s.size()) len = 1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) { len = 1; break; }
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

bool IsDigit(const std::string& ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }
bool IsAsciiAlnum(const std::string& ch) {
    if (ch.size() != 1) return false;
    char c = ch[0];
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string InputField::Filter(const std::string& text) const {
    std::string out;
    int count = 0;
    bool hasPoint = false;
    for (const auto& ch : Characters(text)) {
        // The limit counts accepted characters, not bytes or rejected ones.
        if (characterLimit_ > 0 && count >= characterLimit_) break;
        if (ch == std::string(1, '\0')) continue;
        bool ok = true;
        switch (contentType_) {
            case ContentType::Standard:
            case ContentType::Password: break;
            // A minus is allowed until something is accepted, so "a-5" becomes "-5".
            case ContentType::IntegerNumber: ok = IsDigit(ch) || (ch == "-" && count == 0); break;
            case ContentType::DecimalNumber:
                ok = IsDigit(ch) || (ch == "-" && count == 0) || (ch == "." && !hasPoint);
                if (ch == ".") hasPoint = true;
                break;
            case ContentType::Alphanumeric: ok = IsAsciiAlnum(ch); break;
            case ContentType::Pin: ok = IsDigit(ch); break;
        }
        if (!ok) continue;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& text) {
    std::string filtered = Filter(text);
    if (filtered == text_) return;
    text_ = std::move(filtered);
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) { text_ = Filter(text); }

std::string InputField::displayText() const {
    if (contentType_ != ContentType::Password && contentType_ != ContentType::Pin) return text_;
    // One star per character, so a two-byte letter shows one.
    return std::string(Characters(text_).size(), '*');
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // Filters the current text again under the new rule, notifying if that changes it.
    SetText(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

// Replaces the whole text; onEndEdit fires even when nothing changed.
bool InputField::Type(const std::string& text) {
    if (!IsInteractable() || readOnly_) return false;
    SetText(text);
    onEndEdit.Invoke(text_);
    return true;
}

}  // namespace engine
