#pragma once
#include "battle/battle_status.h"
#include "battle/battle_status_type.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "social/battle_message.h"

#include <memory>
#include <vector>

namespace game {

class BattleCharacter;
struct GameSpell;

// Every status of every character of one battle, fired on a 0.3-s routine of battle time.
class BattleStatusManager : public engine::Component {
public:
    static constexpr float STATUS_PASS_SECONDS = 0.3f;

    // In registration order. Only appends change it in place: a removal puts a new list in its
    // place, so a pass over the old one (and whoever holds it) is never disturbed.
    std::vector<std::shared_ptr<BattleStatus>> battleStatusList;
    engine::RoutineHandle statusRoutine;

    // The manager of the battle being fought, or none outside a battle.
    static BattleStatusManager* OfRunningBattle();

    // Stops a running firing routine and starts a new one.
    void Initialize();
    // Replaces the target's status of the same kind, shows its label, refreshes the target's icons
    // and, unless prevented, offers it to the party.
    void RegisterBattleStatus(std::shared_ptr<BattleStatus> battleStatus, const GameSpell* gameSpell,
                              bool preventBroadcast);
    // A character that is none holds nothing.
    bool ContainsStatus(BattleStatusType type, const BattleCharacter* battleCharacter) const;
    // The first status of that type on any target.
    std::shared_ptr<BattleStatus> GetBattleStatus(BattleStatusType type) const;
    void RemoveBattleStatusFromList(const std::shared_ptr<BattleStatus>& battleStatus);
    std::vector<std::shared_ptr<BattleStatus>> GetActiveStatuses() const { return battleStatusList; }
    void SpawnStatusLabelOnTarget(const BattleStatus& battleStatus);

    // The party event that announces a new status.
    static BattleMessage BattleStatusEvent(const BattleStatus& battleStatus, const GameSpell* gameSpell);

private:
    engine::Routine ProcessBattleStatuses();
};

}  // namespace game
