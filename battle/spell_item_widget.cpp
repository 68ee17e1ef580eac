/*
 * Holds a spell together with the purpose of its popup, and switches between a spell image and a
 * placeholder. SetInfo stores both values, OnTap passes them to the popup controller, and Clear
 * returns to the placeholder.
 */
#include "battle/spell_item_widget.h"

#include "engine/core/game_object.h"
#include "model/game_spell.h"
#include "ui/popup_controller.h"

namespace game {

namespace {

// Accepts a missing part, so callers can pass a reference's pointer unchecked.
void Show(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void SpellItemWidget::SetInfo(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType popupSpellType) {
    currentGameSpell = std::move(gameSpell);
    currentPopupSpellType = popupSpellType;
    Show(placeholderImage.get(), false);
    if (engine::Image* image = spellImage.get()) {
        // A null spell still hides the placeholder and shows the image; Clear is the call for an
        // empty slot.
        image->SetSprite(currentGameSpell ? currentGameSpell->GetSpellSprite() : std::string());
        Show(image, true);
    }
}

void SpellItemWidget::OnTap() {
    if (!currentGameSpell) return;
    if (PopupController* popups = PopupController::Instance()) popups->ShowSpellPopup(currentGameSpell, currentPopupSpellType);
}

void SpellItemWidget::Clear() {
    // Dropping the spell also makes later taps do nothing; the popup purpose stays as it was.
    currentGameSpell.reset();
    Show(spellImage.get(), false);
    if (engine::GameObject* label = secondaryLabel.get()) label->SetActive(false);
    Show(placeholderImage.get(), true);
}

engine::GameObject* SpellItemWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    using engine::GameObject;
    auto* root = GameObject::Create(name, parent);
    auto* widget = root->AddComponent<SpellItemWidget>();
    widget->placeholderImage = GameObject::Create("placeholderImage", root)->AddComponent<engine::Image>();
    widget->spellImage = GameObject::Create("spellImage", root, false)->AddComponent<engine::Image>();
    widget->secondaryLabel = GameObject::Create("secondaryLabel", root, false);
    return root;
}

}  // namespace game
