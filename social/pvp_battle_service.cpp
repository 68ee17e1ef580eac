/*
 * Builds a result from the character's id, the enemy's id and the outcome, and hands it to the
 * repository in a detached task.
 */
#include "social/pvp_battle_service.h"

#include "battle/encounter_manager.h"
#include "engine/core/log.h"
#include "model/player_character.h"
#include "net/pvp_repository.h"

namespace game {

void PvpBattleService::SetPvpBattleResult(bool isWin) {
    const PlayerCharacter* own = PlayerCharacter::Instance();
    auto* manager = EncounterManager::Instance();
    const auto encounter = manager ? manager->currentEncounter : nullptr;
    // The tests run left to right, so front() is reached only on a list that has an entry.
    if (!own || !encounter || encounter->pvpEnemies.empty() || !encounter->pvpEnemies.front()) {
        engine::Log::Warning("PvP result without an enemy: nothing reported");
        return;
    }
    // Saved without waiting, like every result.
    engine::Detach(PvpRepository().SetBattleResult(
        PvpBattleResultDto::OfAttack(own->characterId, encounter->pvpEnemies.front()->id, isWin)));
}

}  // namespace game
