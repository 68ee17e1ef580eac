/*
 * Heals the player at a fixed interval while they stand near this object. OnStart launches an
 * endless routine that waits first and then calls TryToHeal, so nothing is healed at the moment of
 * starting. A heal raises HP and mana, then refreshes the displays.
 */
#include "social/heart_of_zanth.h"

#include "battle/battle_hit.h"
#include "battle/character_base_controller.h"
#include "battle/character_ui_controller.h"
#include "engine/core/math.h"
#include "engine/core/numbers.h"
#include "model/hp_mana_regen_manager.h"
#include "model/player_character.h"
#include "social/zanth_life_manager.h"
#include "social/zanth_life_spawner_manager.h"

#include <algorithm>

namespace game {

namespace {

constexpr float HpShare = 0.2f;
constexpr int LeastHp = 20;
// Mana is a share of the maximum HP, not of the maximum mana.
constexpr float ManaShare = 0.1f;
constexpr int LeastMana = 10;

}  // namespace

// A maximum of 1000 HP gives 200 HP and 100 mana. A maximum of 50 would give 10 and 5, so the
// minimums of 20 and 10 apply.
HeartOfZanth::Amounts HeartOfZanth::HealAmounts(int maxHp) {
    const float max = static_cast<float>(maxHp);
    return {std::max(LeastHp, engine::SaturatingCast<int>(HpShare * max)),
            std::max(LeastMana, engine::SaturatingCast<int>(ManaShare * max))};
}

void HeartOfZanth::OnStart() {
    // Without this, a second start would leave two routines healing side by side.
    StopRoutine(healRoutine);
    healRoutine = StartRoutine(Heal());
}

engine::Routine HeartOfZanth::Heal() {
    while (true) {
        co_await engine::WaitSeconds(HealIntervalSeconds);
        TryToHeal();
    }
}

void HeartOfZanth::TryToHeal() {
    ZanthLifeManager* map = ZanthLifeManager::Instance();
    ZanthLifeSpawnerManager* spawner = map ? map->spawnerManager.get() : nullptr;
    CharacterBaseController* own = spawner ? spawner->playerCharacter.get() : nullptr;
    PlayerCharacter* character = PlayerCharacter::Instance();
    // A missing link in this chain skips only the current heal; the routine tries again after the
    // next interval.
    if (!own || !character) return;
    // A distance of exactly HealDistance already counts as too far.
    if (engine::Vector3::Distance(own->transform().position(), transform().position()) >= HealDistance) return;

    const Amounts amounts = HealAmounts(character->GetMaxHp());
    character->IncrementCurrentHp(amounts.hp);
    character->IncrementCurrentMana(amounts.mana);
    spawner->RefreshPlayerHealthBar();
    BattleHit heal;
    heal.isHit = true;
    heal.isHeal = true;
    // The label carries the computed HP amount; the mana gain gets no label.
    heal.value = amounts.hp;
    if (CharacterUiController* overhead = own->characterUiController.get()) overhead->SpawnHitLabel(heal);
    if (auto* regen = HpManaRegenManager::Instance()) regen->RefreshActiveWidgets();
}

}  // namespace game
