#include "world/heal_rock_active_prop.h"

#include "battle/battle_character.h"
#include "battle/battle_events_manager.h"
#include "battle/main_battle_manager.h"

namespace game {

namespace {
// More than any pool; the increments cap at the maximum.
constexpr int kRestore = 9999;
}  // namespace

void HealRockActiveProp::OnGetInternal() {
    BattleCharacter* player = RunningBattlePlayer();
    if (!player || !MainBattleManager::Instance()->IsSelfPlayerAlive()) return;
    if (BattleEventsManager* events = player->battleEventsManager.get()) {
        events->IncrementHp(kRestore);
        events->IncrementMana(kRestore);
    }
    SpawnEffectOnPlayer(player, "blueshimmer");
}

}  // namespace game
