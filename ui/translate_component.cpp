/*
 * Ties a label to the language in use: start records its text, subscribes and translates, and each
 * later notice translates again from the recorded source rather than from the shown text.
 */
#include "ui/translate_component.h"

#include "ui/translation_manager.h"

namespace game {

void TranslateComponent::OnStart() {
    auto* text = label.get();
    if (!text) return;
    // Both begin equal, so the first TranslateLabel does not mistake the untouched label for a
    // refill.
    source_ = shown_ = text->text();
    TranslationManager::SubscribeLanguageChange(this, [this] { TranslateLabel(); });
    // Before any manager exists the label stays English; the manager's start translates it.
    if (TranslationManager::Instance()) TranslateLabel();
}

void TranslateComponent::TranslateLabel() {
    auto* text = label.get();
    if (!text) return;
    if (text->text() != shown_) source_ = text->text();
    shown_ = TranslationManager::Translate(source_);
    text->SetText(shown_);
}

engine::Text* AddTranslatedText(engine::GameObject* object, std::string text) {
    auto* label = object->AddComponent<engine::Text>(std::move(text));
    object->AddComponent<TranslateComponent>()->label = label;
    return label;
}

}  // namespace game
