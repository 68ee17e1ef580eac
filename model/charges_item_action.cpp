/*
 * Spends one healing charge by one of three routes: outside battle it adds to the character
 * directly, during a fight it hands the gain to the installed callback, and in a battle between
 * fights it changes no values yet still answers true.
 */
#include "model/charges_item_action.h"

#include "model/global_variables.h"
#include "model/hp_mana_regen_manager.h"
#include "model/player_character.h"

namespace game {

bool HealChargesAction::Exec() {
    if (!GlobalVariables::isInBattle) {
        PlayerCharacter* character = PlayerCharacter::Instance();
        if (character == nullptr) return false;
        const bool manaFull = character->currentMana == character->GetMaxMana();
        const bool hpFull = character->currentHp == character->GetMaxHp();
        // Full mana is enough to keep a mana-only charge; the others are kept just when HP is full
        // as well.
        if (manaFull && (manaOnly_ || hpFull)) return false;
        if (!manaOnly_) character->IncrementCurrentHp(hp_);
        character->IncrementCurrentMana(mana_);
    } else if (GlobalVariables::isInBattleAndFighting) {
        // With no callback installed the charge is kept.
        if (!healPlayerInBattle || !healPlayerInBattle(manaOnly_ ? 0 : hp_, mana_, manaOnly_)) return false;
    }
    // Between fights the charge is used with no gain.
    if (auto* regen = HpManaRegenManager::Instance()) regen->RefreshActiveWidgets();
    return true;
}

}  // namespace game
