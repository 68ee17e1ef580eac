#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/task.h"
#include "social/can_open_dungeon_message.h"
#include "social/domain_multiplayer_monster.h"
#include "world/world_dungeon_template.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class MapStagePointsController;

// The map's world dungeons: the entrance's status questions and the join into a dungeon party,
// a new one or the one that holds the dungeon.
class WorldDungeonManager : public engine::Component, public engine::NewestInstanceWins<WorldDungeonManager> {
public:
    static constexpr const char* ClosedText = "This dungeon is closed yet.";
    // The room drops a question it cannot deliver: a join gives up on its answer after this.
    static constexpr float AnswerTimeoutSeconds = 10;
    static constexpr float SceneChangeDelaySeconds = 1;

    // The stage points whose entrance shows the status; the shown location's when unset or stale.
    engine::Ref<MapStagePointsController> mapStagePointsController;
    // The dungeon a join has asked about and waits an answer for; none while no join waits.
    std::optional<std::string> awaitedAnswerMapId;

    // Asks whether the shown location's dungeon can be opened.
    virtual void CheckDungeonOpenStatus();
    // The latest status of the shown location's dungeon, shown on its entrance.
    virtual void SetDungeonStatus(const CanOpenDungeonMessage& message);
    // The preview's join: battle checks, the old party left, then the question to the room.
    void TryToOpenDungeon();
    engine::Task<> OpenDungeon();
    // The room's answer to a join's question. Taken only while a join waits for that dungeon: a
    // stray or late answer must not make a party and change scene unasked.
    virtual void OnCanOpenDungeonAnswer(const CanOpenDungeonMessage& answer);
    // No party holds the shown location's dungeon: make one.
    virtual void CreateNewDungeon();
    // A party holds it: join that party.
    virtual void JoinToExistingDungeon(const std::string& partyId);
    // Makes the dungeon's party room with its monsters and announces the opening; false (and
    // nothing announced) when no new room could be made.
    engine::Task<bool> CreateDungeonPartyRoom(std::vector<DomainMultiplayerMonster> partyMonsters);

    // One party monster per name of the template, "name_i" by its place in the list; names the
    // monster database does not know are left out with a Warning, their index still counted.
    static std::vector<DomainMultiplayerMonster> PartyMonstersOf(const WorldDungeonTemplate& dungeon);

protected:
    void OnAwake() override { ClaimInstance(this); }
    void OnDestroy() override { ReleaseInstance(this); }

private:
    engine::Task<> CreateNewDungeonFlow();
    engine::Task<> GiveUpWithoutAnswer(uint64_t join);
    MapStagePointsController* ShownStagePoints();

    // Counts the joins; a timeout of an earlier join has nothing left to end.
    uint64_t join_ = 0;
};

}  // namespace game
