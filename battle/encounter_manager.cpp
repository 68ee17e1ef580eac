#include "battle/encounter_manager.h"

#include "model/base_formulas.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/character_repository.h"
#include "ui/game_controller.h"

#include <algorithm>

namespace game {

namespace {

// Below this level the band's low end stays at the experience of level 5.
constexpr int kAllyBandFollowLevel = 16;
constexpr int kAllyBandFloorLevel = 5;
constexpr int kAllyBandBelow = 5;
constexpr int kAllyBandAbove = 10;

bool CanStartBattle() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character && character->CanStartBattle();
}

}  // namespace

int EncounterManager::AllyLowExp(int level) {
    return BaseFormulas().ExpToNextLevel(level < kAllyBandFollowLevel ? kAllyBandFloorLevel : level - kAllyBandBelow);
}

int EncounterManager::AllyHighExp(int level) { return BaseFormulas().ExpToNextLevel(level + kAllyBandAbove); }

void EncounterManager::StartEncounter(const std::vector<std::string>& monsterNames, const std::string& gridBackground) {
    if (!CanStartBattle()) return;
    auto encounter = std::make_shared<Encounter>();
    encounter->gridBackground = gridBackground;
    currentEncounter = encounter;
    // An unknown name (the database logs it) would leave a monster without data in the fight.
    if (const MonsterDatabase* database = MonsterDatabase::Instance()) {
        for (const std::string& name : monsterNames) {
            if (auto monster = database->GetMonsterByName(name)) encounter->monsters.push_back(std::move(monster));
        }
    }
    LoadBattleScene();
}

void EncounterManager::StartEncounter(std::shared_ptr<Encounter> encounter) {
    engine::Detach(StartPreparedEncounter(std::move(encounter)));
}

engine::Task<> EncounterManager::StartPreparedEncounter(std::shared_ptr<Encounter> encounter) {
    if (!CanStartBattle()) co_return;
    if (PlayerCharacter::Instance()->dungeonExplore.isAllyFounded) co_await FetchAlly(encounter);
    currentEncounter = std::move(encounter);
    LoadBattleScene();
}

engine::Task<> EncounterManager::FetchAlly(std::shared_ptr<Encounter> encounter) {
    player_feedback::ShowGlobalLoader();
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const int level = character->GetCurrentLevel();
    GetPlayersBetweenExpDto request{character->characterId, AllyLowExp(level), AllyHighExp(level), kAllyCount};
    CharacterRepository repository;
    auto reply = co_await repository.GetPlayersBetweenExp(std::move(request));
    // No toast on failure: the fight goes on without an ally.
    encounter->pvpAllies.clear();
    if (reply.success && reply.data) {
        // The server may send more than was asked for; the fight has room for the asked count.
        const size_t kept = std::min(reply.data->size(), static_cast<size_t>(kAllyCount));
        for (size_t i = 0; i < kept; ++i)
            encounter->pvpAllies.push_back(std::make_shared<const CharacterEntity>(std::move((*reply.data)[i])));
    }
    player_feedback::HideGlobalLoader();
}

void EncounterManager::LoadBattleScene() {
    if (auto* controller = GameController::Instance()) controller->LoadScene(GameController::MainBattleSceneName);
}

}  // namespace game
