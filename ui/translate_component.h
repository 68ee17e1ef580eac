#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// Translates a label written in the scene when it starts, and again each time a language is
// applied, so a language chosen on a screen shows on that screen at once. It keeps the English
// source: a text that code has put on the label since (any text other than the one this
// component last wrote) becomes the new source, so a refill is never turned back into the old
// text.
class TranslateComponent : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    // The English text the label shows in the language in use.
    const std::string& sourceText() const { return source_; }

protected:
    void OnStart() override;

private:
    void TranslateLabel();

    std::string source_;
    std::string shown_;
};

// A text label carrying its own translation: `text` is the English source.
engine::Text* AddTranslatedText(engine::GameObject* object, std::string text);

}  // namespace game
