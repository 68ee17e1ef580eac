#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// Translates a label written in the scene, once, when it starts.
class TranslateComponent : public engine::Component {
public:
    engine::Ref<engine::Text> label;

protected:
    void OnStart() override;
};

// A text label carrying its own translation: `text` is the English source.
engine::Text* AddTranslatedText(engine::GameObject* object, std::string text);

}  // namespace game
