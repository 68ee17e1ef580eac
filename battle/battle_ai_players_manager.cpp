#include "battle/battle_ai_players_manager.h"

#include "battle/battle_controller.h"
#include "battle/battle_random.h"
#include "battle/battle_state_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "battle/grid_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/node.h"
#include "engine/core/math.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/weapon_type.h"
#include "net/character_entity.h"
#include "ui/game_controller.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {

constexpr const char* kAiPlayerMonsterName = "Ai Player";
constexpr int kBaseAttackInterval = 2000;
// Wands and distance weapons reach this far; everything else fights at arm's length.
constexpr int kRangedReach = 3;

std::shared_ptr<const GameItem> ItemByName(const std::optional<std::string>& name) {
    const ItemDatabase* items = ItemDatabase::Instance();
    return items && name ? items->GetItemByName(*name) : nullptr;
}

// The six worn items that protect; the ammunition does not.
template <class Value>
int SumOverProtection(const AiPlayer& ai, Value value) {
    int total = 0;
    for (const auto* name : {&ai.helmet, &ai.armor, &ai.legs, &ai.boots, &ai.weapon, &ai.shield})
        if (auto item = ItemByName(*name)) total += value(*item);
    return total;
}

engine::Vector3 PositionOf(const Node* node) { return node ? node->worldPosition : engine::Vector3::Zero(); }

// A cell holds one character: paths never enter a taken cell and a tap finds only the first
// character on it. A companion takes the first free cell of the player's area; only when every
// one is taken it stands on the first.
engine::Vector3 CompanionCell(GridManager* grid) {
    std::vector<Node*> area = grid ? grid->GetPlayerSpawnArea() : std::vector<Node*>();
    for (Node* node : area)
        if (grid->IsGridCellWalkable(node)) return node->worldPosition;
    return PositionOf(area.empty() ? nullptr : area.front());
}

// An opponent takes a free cell of the enemy area drawn uniformly, or any cell of it when none is free.
engine::Vector3 OpponentCell(GridManager* grid) {
    std::vector<Node*> area = grid ? grid->GetEnemySpawnArea() : std::vector<Node*>();
    std::vector<Node*> free;
    for (Node* node : area)
        if (grid->IsGridCellWalkable(node)) free.push_back(node);
    const std::vector<Node*>& pool = free.empty() ? area : free;
    if (pool.empty()) return engine::Vector3::Zero();
    int drawn = BattleRandom::Gameplay().Range(0, static_cast<int>(pool.size()));
    return pool[static_cast<size_t>(drawn)]->worldPosition;
}

}  // namespace

void BattleAiPlayersManager::TryToAddAiPlayers() {
    EncounterManager* encounters = EncounterManager::Instance();
    const Encounter* encounter = encounters ? encounters->currentEncounter.get() : nullptr;
    if (!encounter) {
        GameController::HandleErrorLogToServer("Cannot TryToAddAiPlayers", "TryToAddAiPlayers");
        return;
    }
    // Copies, so the walk does not rely on the encounter staying as it is while characters spawn.
    const std::vector<std::shared_ptr<const CharacterEntity>> allies = encounter->pvpAllies;
    const std::vector<std::shared_ptr<const CharacterEntity>> enemies = encounter->pvpEnemies;
    for (const auto& entity : allies)
        if (entity && !entity->isMultiplayerPlayer) SummonAiPlayerAsAlly(AiPlayer::FromCharacterEntity(*entity));
    for (const auto& entity : enemies)
        if (entity && !entity->isMultiplayerPlayer) SummonAiPlayerAsEnemy(AiPlayer::FromCharacterEntity(*entity));
}

void BattleAiPlayersManager::SummonAiPlayerAsAlly(const AiPlayer& aiPlayer) {
    MonsterData data = CreateMonsterDataBaseOnAiPlayer(aiPlayer);
    data.isAlly = true;
    Summon(std::move(data), true);
}

void BattleAiPlayersManager::SummonAiPlayerAsEnemy(const AiPlayer& aiPlayer) {
    MonsterData data = CreateMonsterDataBaseOnAiPlayer(aiPlayer);
    data.isPvpEnemy = true;
    Summon(std::move(data), false);
}

void BattleAiPlayersManager::Summon(MonsterData data, bool onPlayerSide) {
    MainBattleManager* battle = MainBattleManager::Instance();
    BattleController* controller = BattleController::Instance();
    if (!battle || !controller) return;
    auto shared = std::make_shared<const MonsterData>(std::move(data));
    // After the last enemy-side state, so it takes its turn after the monsters and the AI
    // players added before it.
    controller->RegisterEnemyBattleStatesAfterBattleBegin(*shared, false, 0, "");
    const BattleStateController* states = controller->battleStateController.get();
    int index = states && !states->enemiesBattleStates.empty()
                    ? static_cast<int>(states->enemiesBattleStates.size()) - 1
                    : 0;
    GridManager* grid = battle->gridManager.get();
    battle->SpawnEnemy(shared, index, onPlayerSide ? CompanionCell(grid) : OpponentCell(grid));
}

MonsterData BattleAiPlayersManager::CreateMonsterDataBaseOnAiPlayer(const AiPlayer& aiPlayer) {
    std::shared_ptr<const GameItem> item = ItemByName(aiPlayer.weapon);
    if (item && item->IsAmmoRequiredToAttack() && aiPlayer.ammo) {
        if (auto ammo = ItemByName(aiPlayer.ammo)) item = ammo;
    }
    const WeaponType weaponType = item ? item->weaponTypeEnum : WeaponType::None;
    const int range = weaponType == WeaponType::Wand || weaponType == WeaponType::Distance ? kRangedReach : 0;

    MonsterData data;
    data.aiPlayer = std::make_shared<const AiPlayer>(aiPlayer);
    data.isFakeMonster = true;
    data.name = kAiPlayerMonsterName;
    data.characterProf = aiPlayer.prof;
    data.hp = PlayerCharacter::_GetMaxHp(aiPlayer.prof, 0, aiPlayer.level);
    data.armor = GetTotalArmor(aiPlayer);
    data.defense = GetTotalDefense(aiPlayer);
    data.defenses = aiPlayer.defenses;
    data.targetRange = range;

    // Without a weapon the content knows, an AI player still fights, unarmed: leaving it out could
    // leave a PvP fight with no opponent, which would never end.
    MonsterAttack base;
    base.type = item && item->IsMagicWeapon() ? item->element : "melee";
    base.interval = kBaseAttackInterval;
    base.skill = aiPlayer.skill;
    base.attack = item ? item->attack : 0;
    base.min = item ? item->minDmg : 0;
    base.max = item ? item->maxDmg : 0;
    base.chance = 100;
    base.range = range;
    base.isBaseAttack = true;
    if (weaponType == WeaponType::Wand) base.attribute.push_back({"shootEffect", item->element});
    if (weaponType == WeaponType::Distance) base.attribute.push_back({"shootEffect", "spear"});

    data.attacks.reserve(aiPlayer.attacks.size() + 1);
    data.attacks.push_back(std::move(base));
    data.attacks.insert(data.attacks.end(), aiPlayer.attacks.begin(), aiPlayer.attacks.end());
    return data;
}

int BattleAiPlayersManager::GetTotalArmor(const AiPlayer& aiPlayer) {
    return aiPlayer.additionalArmor + SumOverProtection(aiPlayer, [](const GameItem& item) { return item.armor; });
}

int BattleAiPlayersManager::GetTotalDefense(const AiPlayer& aiPlayer) {
    return SumOverProtection(aiPlayer, [](const GameItem& item) { return item.defense; });
}

}  // namespace game
