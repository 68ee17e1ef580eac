#pragma once
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A one-line text entry. The content type filters what may be entered (typed or set in code)
// and says whether the text is shown masked; the character limit (0 = none) counts characters,
// not bytes, of UTF-8 text.
class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,  // digits, with one optional leading minus
        DecimalNumber,  // digits, one optional leading minus, one decimal point
        Alphanumeric,   // ASCII letters and digits
        Pin,            // digits only, masked
        Password,       // anything, masked
    };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Filters `text` through the content type and the limit; listeners hear a real change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    // What the player sees: the text, or one '*' per character when masked.
    std::string displayText() const;

    ContentType contentType() const { return contentType_; }
    // Re-filters the current text, as a new type may reject what the old accepted.
    void SetContentType(ContentType type);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    const std::string& placeholder() const { return placeholder_; }
    void SetPlaceholder(std::string p) { placeholder_ = std::move(p); }

    // The player typing: replaces the text (filtered) and ends the edit. Ignored when not
    // interactable or read-only; returns whether the entry was taken.
    bool Type(const std::string& text);

    std::string Label() const override { return displayText(); }

    // `text` as this field would store it.
    std::string Filter(const std::string& text) const;

private:
    std::string text_;
    std::string placeholder_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    bool readOnly_ = false;
};

}  // namespace engine
