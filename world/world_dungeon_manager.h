#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "social/can_open_dungeon_message.h"

#include <string>

namespace game {

// The map's world dungeons: what the dungeon room's answers do on the map. The entrance and its
// popup come with the world-dungeon screens; until then the answers are taken and change nothing.
class WorldDungeonManager : public engine::Component, public engine::NewestInstanceWins<WorldDungeonManager> {
public:
    // Asks whether the shown location's dungeon can be opened.
    virtual void CheckDungeonOpenStatus() {}
    // No party holds the shown location's dungeon: make one.
    virtual void CreateNewDungeon() {}
    // A party holds it: join that party.
    virtual void JoinToExistingDungeon(const std::string& partyId) { (void)partyId; }
    // The latest status of the shown location's dungeon.
    virtual void SetDungeonStatus(const CanOpenDungeonMessage& message) { (void)message; }

protected:
    void OnAwake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }
};

}  // namespace game
