#pragma once
#include "battle/battle_hit.h"
#include "battle/battle_status_type.h"
#include "engine/core/object.h"

#include <optional>
#include <string>

namespace game {

class BattleCharacter;

// A timed effect on one battle character. It fires every `interval` milliseconds of battle time
// until its stacks run out.
class BattleStatus {
public:
    BattleStatus(BattleStatusType type, engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target,
                 int stacks, int interval, std::optional<std::string> spellName);
    virtual ~BattleStatus() = default;

    BattleStatusType type;
    engine::Ref<BattleCharacter> instigator;
    engine::Ref<BattleCharacter> target;
    // Firings left.
    int stacks = 0;
    // Milliseconds between firings.
    int interval = 0;
    // Kind-specific: the dodge chance in percent for Dodge.
    int integerValue = 0;
    std::optional<std::string> spellName;
    // Engine time in seconds of creation or of the last firing. Battle time, not the wall clock:
    // a fast-forwarded or paused battle keeps its statuses in step with everything else.
    double lastProcessedTime = 0;

    // What one firing does.
    virtual void ExecuteStatus() = 0;
    // The hit one firing deals, or none.
    virtual std::optional<BattleHit> GetBattleHit() = 0;

    // Fires when the interval has passed since the last firing; the caller counts the stack.
    bool ProcessStatus();
    // Whether a monster target ignores this kind (Poison "earth", Fire "fire", Energy "energy",
    // Paralyze "paralyze"); the player and the other kinds never.
    bool IsTargetImmune() const;
};

}  // namespace game
