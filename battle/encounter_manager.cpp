#include "battle/encounter_manager.h"

#include "model/monster_database.h"

namespace game {

void EncounterManager::StartEncounter(const std::vector<std::string>& monsterNames, const std::string& gridBackground) {
    auto encounter = std::make_shared<Encounter>();
    encounter->gridBackground = gridBackground;
    currentEncounter = encounter;
    MonsterDatabase* database = MonsterDatabase::Instance();
    for (const std::string& name : monsterNames) {
        encounter->monsters.push_back(database ? database->GetMonsterByName(name) : nullptr);
    }
}

void EncounterManager::StartEncounter(std::shared_ptr<Encounter> encounter) { currentEncounter = std::move(encounter); }

}  // namespace game
