#pragma once
#include "battle/encounter.h"
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/core/task.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// Keeps the encounter being started or fought for the whole fight; lives for the app run.
class EncounterManager : public engine::Component, public engine::FirstLivingInstanceWins<EncounterManager> {
public:
    // How many allies a dungeon exploration's found ally brings.
    static constexpr int kAllyCount = 1;

    // None outside battles.
    std::shared_ptr<Encounter> currentEncounter;

    // An encounter of the named monsters on that background, then the battle scene. Names the
    // monster database does not know are left out. Nothing happens when the character cannot
    // fight (its own toast says why).
    void StartEncounter(const std::vector<std::string>& monsterNames, const std::string& gridBackground);
    // A prepared encounter, then the battle scene; when the dungeon exploration has found an
    // ally, one other player of about the character's experience is fetched first to fight
    // beside it. Returns at once; the fetch finishes later.
    void StartEncounter(std::shared_ptr<Encounter> encounter);
    void ClearEncounter() { currentEncounter.reset(); }

    // The experience band the found ally is looked for in, for a character of `level`.
    static int AllyLowExp(int level);
    static int AllyHighExp(int level);

protected:
    void OnAwake() override { ClaimInstance(this); }

private:
    engine::Task<> StartPreparedEncounter(std::shared_ptr<Encounter> encounter);
    engine::Task<> FetchAlly(std::shared_ptr<Encounter> encounter);
    void LoadBattleScene();
};

}  // namespace game
