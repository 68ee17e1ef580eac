/*
 * Pays out gold scaled to the idle battle's current rate when the prop is collected; without a
 * running battle's player nothing happens.
 */
#include "world/gold_sack_active_prop.h"

#include "battle/battle_random.h"
#include "battle/idle_battle_timer_rewards_manager.h"
#include "model/player_character.h"

namespace game {

int GoldSackActiveProp::GoldFor(float goldPerSecond) {
    // Truncated to whole coins: 0.5 a second gives 300, while a rate of 0 falls to the random draw
    // below.
    int gold = static_cast<int>(goldPerSecond * 600);
    if (gold <= 9) gold = BattleRandom::Gameplay().Range(5, 11);
    return gold;
}

void GoldSackActiveProp::OnGetInternal() {
    BattleCharacter* player = RunningBattlePlayer();
    if (!player) return;
    SpawnEffectOnPlayer(player, "blueshimmer");
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    const int gold = GoldFor(IdleBattleTimerRewardsManager::GetRewardPerSecond().gold);
    // Saved at once: a lost battle may never bring the bag's next save.
    if (character->playerInventory.AddGold(gold)) character->playerInventory.SaveInventoryData();
}

}  // namespace game
