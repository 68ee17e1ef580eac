/*
 * Builds a set of spell icons and fills it from the player's learned spells. SpellsWidgetPrefab
 * creates the icons as children of the widget's object and stores references to them in
 * spellItemWidgets. SetInfo can then be run again at any time, because it empties the icons before
 * it fills them.
 */
#include "battle/spells_widget.h"

#include "battle/popup_spell_type.h"
#include "battle/spell_item_button.h"
#include "battle/spell_item_widget.h"
#include "engine/core/game_object.h"
#include "model/player_character.h"
#include "model/spell_database.h"

namespace game {

void SpellsWidget::SetInfo() {
    for (auto& icon : spellItemWidgets) {
        if (auto* w = icon.get()) {
            w->Clear();
            SetSpellItemLabel(*w, "");
        }
    }
    const auto* character = PlayerCharacter::Instance();
    const auto* database = SpellDatabase::Instance();
    if (character == nullptr || database == nullptr) return;
    // With 12 learned spells and 8 icons the loop stops at icon 7, and spells 8 to 11 are not
    // shown.
    for (size_t i = 0; i < character->spells.size() && i < spellItemWidgets.size(); ++i) {
        auto spell = database->GetByName(character->spells[i]);
        auto* icon = spellItemWidgets[i].get();
        if (spell == nullptr || icon == nullptr) continue;
        // The name has to be read before the next statement moves spell away.
        SetSpellItemLabel(*icon, spell->name);
        icon->SetInfo(std::move(spell), PopupSpellType::AddToBattleBar);
    }
}

engine::GameObject* SpellsWidgetPrefab(engine::GameObject* parent, const std::string& name, int iconCount) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<SpellsWidget>();
    for (int i = 0; i < iconCount; ++i)
        widget->spellItemWidgets.emplace_back(
            SpellItemButtonPrefab(root, "spellItemWidgets" + std::to_string(i))->GetComponent<SpellItemWidget>());
    return root;
}

}  // namespace game
