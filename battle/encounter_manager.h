#pragma once
#include "battle/encounter.h"
#include "engine/core/component.h"
#include "engine/core/singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// Keeps the encounter being started or fought for the whole fight; lives for the app run.
class EncounterManager : public engine::Component, public engine::FirstLivingInstanceWins<EncounterManager> {
public:
    // None outside battles.
    std::shared_ptr<Encounter> currentEncounter;

    // An encounter of the named monsters (looked up in the monster database) on that background.
    void StartEncounter(const std::vector<std::string>& monsterNames, const std::string& gridBackground);
    void StartEncounter(std::shared_ptr<Encounter> encounter);
    void ClearEncounter() { currentEncounter.reset(); }

protected:
    void OnAwake() override { ClaimInstance(this); }
};

}  // namespace game
