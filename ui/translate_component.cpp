#include "ui/translate_component.h"

#include "ui/translation_manager.h"

namespace game {

void TranslateComponent::OnStart() {
    auto* text = label.get();
    if (!text || !TranslationManager::Instance()) return;
    text->SetText(TranslationManager::Translate(text->text()));
}

engine::Text* AddTranslatedText(engine::GameObject* object, std::string text) {
    auto* label = object->AddComponent<engine::Text>(std::move(text));
    object->AddComponent<TranslateComponent>()->label = label;
    return label;
}

}  // namespace game
