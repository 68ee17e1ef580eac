#include "app/battle_regeneration.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state_controller.h"
#include "model/hp_mana_regen_manager.h"

namespace game {

void InstallBattleRegeneration() {
    HpManaRegenManager::incrementPlayerInBattle = [](int hp, int mana) {
        auto* controller = BattleController::Instance();
        auto* state = controller ? controller->battleStateController.get() : nullptr;
        auto* player = state ? state->playerBattleCharacter.get() : nullptr;
        auto* events = player ? player->battleEventsManager.get() : nullptr;
        if (events == nullptr) return;
        // The battle's increments cap at the battle maxima.
        events->IncrementHp(hp);
        events->IncrementMana(mana);
    };
}

}  // namespace game
