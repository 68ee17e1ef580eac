/*
 * Fills one spell book entry: it switches on the mark of the spell's group and the learned mark,
 * then hands the spell to the nested icon widget, which opens the popup on a tap. The prefab
 * function builds the objects that SetInfo later switches.
 */
#include "battle/skill_tree_item_widget.h"

#include <algorithm>

#include "battle/popup_spell_type.h"
#include "battle/spell_item_button.h"
#include "battle/spell_item_widget.h"
#include "engine/core/game_object.h"
#include "model/game_spell.h"
#include "model/player_character.h"

namespace game {

void SkillTreeItemWidget::SetInfo(int /*fromLevel*/, std::shared_ptr<const GameSpell> gameSpell) {
    if (gameSpell == nullptr) return;
    // An entry is reused for other spells, so the previous group's mark has to go before the new
    // one is shown.
    for (auto* icon : {&healingIcon, &swordIcon, &shieldIcon})
        if (auto* o = icon->get()) o->SetActive(false);
    const auto* character = PlayerCharacter::Instance();
    // A spell counts as learned when its name is in the character's list; without a character it
    // shows as not learned.
    const bool learned = character != nullptr && std::find(character->spells.begin(), character->spells.end(),
                                                           gameSpell->name) != character->spells.end();
    if (auto* o = learnedIcon.get()) o->SetActive(learned);
    // A group other than these three leaves all three marks hidden.
    engine::GameObject* groupIcon = gameSpell->group == "healing" ? healingIcon.get()
                                    : gameSpell->group == "attack" ? swordIcon.get()
                                    : gameSpell->group == "support" ? shieldIcon.get()
                                                                    : nullptr;
    if (groupIcon != nullptr) groupIcon->SetActive(true);
    if (auto* icon = spellItemWidget.get()) {
        // The label must be written before the next call, which moves the spell pointer away and
        // leaves it empty here.
        SetSpellItemLabel(*icon, gameSpell->name);
        icon->SetInfo(std::move(gameSpell), PopupSpellType::Spellbook);
    }
}

engine::GameObject* SkillTreeItemWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    using engine::GameObject;
    auto* root = GameObject::Create(name, parent);
    auto* item = root->AddComponent<SkillTreeItemWidget>();
    item->spellItemWidget = SpellItemButtonPrefab(root, "spellItemWidget")->GetComponent<SpellItemWidget>();
    item->healingIcon = GameObject::Create("healingIcon", root, false);
    item->swordIcon = GameObject::Create("swordIcon", root, false);
    item->shieldIcon = GameObject::Create("shieldIcon", root, false);
    item->learnedIcon = GameObject::Create("learnedIcon", root, false);
    return root;
}

}  // namespace game
