#include "battle/character_attack_controller.h"

#include "battle/battle_state.h"
#include "battle/character_base_controller.h"
#include "model/game_item.h"
#include "model/player_item.h"

namespace game {

void CharacterAttackController::SetAttackDistance() {
    CharacterBaseController* hub = characterBaseController.get();
    const BattleState* state = hub ? hub->battleState.get() : nullptr;
    if (!state || !state->isPlayer) return;
    const PlayerItem* weapon = state->weaponItem.get();
    if (!weapon || weapon->qty <= 0 || !weapon->gameItem()) return;
    WeaponType type = weapon->gameItem()->weaponTypeEnum;
    if (type == WeaponType::Wand || type == WeaponType::Distance) attackDistance = 3;
}

}  // namespace game
