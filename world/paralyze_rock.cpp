/*
 * Applies a Paralyze status to the living, active enemies of the running battle when the prop
 * takes effect. It does nothing without a battle player or once the own player is dead; otherwise
 * the player's effect is spawned once, however many enemies follow.
 */
#include "world/paralyze_rock.h"

#include "battle/battle_character.h"
#include "battle/battle_spells_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_status_manager.h"
#include "battle/main_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "social/battle_status_message.h"

namespace game {

void ParalyzeRock::OnGetInternal() {
    BattleCharacter* player = RunningBattlePlayer();
    MainBattleManager* battle = MainBattleManager::Instance();
    if (!player || !battle->IsSelfPlayerAlive()) return;
    SpawnEffectOnPlayer(player, "blueshimmer");
    BattleStatusManager* statuses = BattleStatusManager::OfRunningBattle();
    for (const auto& ref : battle->enemies) {
        CharacterBaseController* enemy = ref.get();
        BattleCharacter* target = enemy ? enemy->battleCharacter.get() : nullptr;
        // Enemies without a battle character, switched off in the scene, without a state or
        // already dead get no status.
        if (!target || !enemy->gameObject()->activeInHierarchy()) continue;
        if (!target->battleState || target->battleState->isDead) continue;
        BattleStatusMessage message;
        message.type = BattleStatusType::Paralyze;
        message.gameSpellName = "Freeze";
        message.interval = kIntervalMs;
        auto status = BattleSpellsManager::GetBattleStatusByType(message, player, target);
        // One enemy whose status cannot be made is logged and passed over, so the rest are still
        // paralysed.
        if (!status) {
            engine::Log::Info("ExecBattleStatus: status is null");
            continue;
        }
        // Kept to this player's battle: not offered to the party.
        if (statuses) statuses->RegisterBattleStatus(status, nullptr, true);
    }
}

}  // namespace game
