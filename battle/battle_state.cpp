/*
 * Answers questions about one combatant from the fields its state holds, and changes none of them.
 * Item queries pass through small filters that turn an empty or unusable slot into a neutral
 * value, so callers need few checks of their own. The two summon queries share one test and read
 * the enemy list handed to them. Dodge is the query that looks further: it adds up statuses of the
 * running battle and, for the player, the character's own value.
 */
#include "battle/battle_state.h"

#include "battle/battle_status_manager.h"
#include "battle/damage_reduction.h"
#include "model/ai_player.h"
#include "model/game_item.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "model/rarity_bonus_executor.h"
#include "model/rarity_static.h"

namespace game {

namespace {

// An empty slot, a spent stack and an item without a template all come back as null, so callers of
// GetWeapon and GetAmmoItem have one case to test.
std::shared_ptr<PlayerItem> Usable(const std::shared_ptr<PlayerItem>& item) {
    return item && item->qty > 0 && item->gameItem() ? item : nullptr;
}

// An empty slot or an item with no effect word yields a default bonus, not nullopt.
std::optional<RarityBonus> RarityOf(const std::shared_ptr<PlayerItem>& item) {
    if (!item || item->rarityEffect.empty()) return RarityBonus{};
    return RarityStatic::GetRarityEffect(item->rarityEffect);
}

bool AbsorbsAnything(const DamageReduction& reduction) {
    return reduction.physical > 0 || reduction.magical > 0 || reduction.energy > 0 || reduction.fire > 0 ||
           reduction.earth > 0;
}

}  // namespace

// Both values are cast before dividing, since 45 / 60 in integers would be 0; here it gives 75.
// maxHp must be above 0.
float BattleState::GetCurrentHpPercentage() const {
    return static_cast<float>(currentHp) / static_cast<float>(maxHp) * 100.0f;
}

std::shared_ptr<PlayerItem> BattleState::GetWeapon() const { return Usable(weaponItem); }

std::shared_ptr<PlayerItem> BattleState::GetAmmoItem() const { return Usable(ammoItem); }

int BattleState::GetDodge() const {
    int dodge = 0;
    BattleStatusManager* manager = BattleStatusManager::OfRunningBattle();
    // A state whose character was never bound holds no status, even one whose target is gone.
    if (manager && battleCharacter) {
        // Chances add up: a status of 15 on a player whose character has 5 gives 20.
        for (const std::shared_ptr<BattleStatus>& status : manager->GetActiveStatuses()) {
            if (status->type == BattleStatusType::Dodge && status->target == battleCharacter) {
                dodge += status->integerValue;
            }
        }
    }
    // Stops here for the whole enemy side, companions included, because the character's gear
    // belongs to the local player.
    if (isMonster) return dodge;
    if (PlayerCharacter* character = PlayerCharacter::Instance()) dodge += character->GetDodge();
    return dodge;
}

std::vector<DamageReduction> BattleState::GetPlayerDamageReductions() const {
    std::vector<DamageReduction> reductions;
    for (const std::shared_ptr<PlayerItem>* slot : {&amuletItem, &ringItem, &shieldItem}) {
        const std::shared_ptr<PlayerItem>& item = *slot;
        if (!item || !item->gameItem() || !item->gameItem()->HasDamageReduction()) continue;
        if (auto reduction = item->gameItem()->GetDamageReduction(item)) reductions.push_back(*reduction);
    }
    // The weapon is judged by the values it returns, so one whose absorbs are all 0 adds no entry.
    if (weaponItem && weaponItem->gameItem()) {
        auto reduction = weaponItem->gameItem()->GetDamageReduction(weaponItem);
        if (reduction && AbsorbsAnything(*reduction)) reductions.push_back(*reduction);
    }
    return reductions;
}

RarityBonus BattleState::GetTotalRarityBonus() const {
    return RarityBonusExecutor::GetTotalEqRarityBonus(RarityOf(weaponItem), RarityOf(armorItem), RarityOf(helmetItem),
                                                      RarityOf(shieldItem), RarityOf(legsItem), RarityOf(bootsItem),
                                                      RarityOf(ringItem), RarityOf(amuletItem));
}

bool BattleState::IsAbleToSummon() const { return !isSummon && !monsterSummons.empty(); }

namespace {

// Ownership is matched by turn index, so a summon must be registered with its owner's index.
bool IsLivingSummonOf(const std::shared_ptr<BattleState>& state, int ownerTurnIndex) {
    return state && !state->isDead && state->isSummon && state->summonOwnerTurnIndex == ownerTurnIndex;
}

}  // namespace

// Counts a living summon even before its model is bound, so with three summons and one unbound
// this gives 3 while GetActiveSummonList returns two.
int BattleState::GetActiveSummon(const std::vector<std::shared_ptr<BattleState>>& enemiesBattleStates) const {
    if (!battleCharacter) return 0;
    int count = 0;
    for (const std::shared_ptr<BattleState>& state : enemiesBattleStates) {
        if (IsLivingSummonOf(state, turnBattleCharacterIndex)) ++count;
    }
    return count;
}

std::vector<engine::Ref<BattleCharacter>> BattleState::GetActiveSummonList(
    const std::vector<std::shared_ptr<BattleState>>& enemiesBattleStates) const {
    std::vector<engine::Ref<BattleCharacter>> summons;
    if (!battleCharacter) return summons;
    for (const std::shared_ptr<BattleState>& state : enemiesBattleStates) {
        // A summon whose model is not bound yet has no character to list.
        if (IsLivingSummonOf(state, turnBattleCharacterIndex) && state->battleCharacter) {
            summons.push_back(state->battleCharacter);
        }
    }
    return summons;
}

// isMonster alone is not enough: CreateEnemyBattleState sets it for companions and other players
// too.
bool BattleState::IsPureMonster() const { return isMonster && !isAlly && !isPvpEnemy; }


std::string BattleState::GetDisplayName() const {
    if (aiPlayer) return aiPlayer->battleDisplayName;
    if (isMultiplayerPlayer) return multiplayerName;
    return name;
}

}  // namespace game
