#include "battle/battle_spells_manager.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_spell_effects_manager.h"

namespace game {

void BattleSpellsManager::SpawnSpellEffect(const std::string& effectName) {
    BattleCharacter* character = battleCharacter.get();
    BattleController* controller = BattleController::Instance();
    BattleSpellEffectsManager* effects = controller ? controller->battleSpellEffectsManager.get() : nullptr;
    if (character && effects)
        effects->SpawnSpellEffectOnAnyPosition(character->transform().position(), effectName, false);
}

}  // namespace game
