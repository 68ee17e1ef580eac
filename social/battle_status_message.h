#pragma once
#include "battle/battle_status_type.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

// A battle status as a party battle event carries it.
struct BattleStatusMessage {
    BattleStatusType type = BattleStatusType::Poison;
    std::string instigatorId;
    std::string targetId;
    // Milliseconds between firings.
    int interval = 0;
    int stacks = 0;
    int integerValue = 0;
    // None when the status came from no spell.
    std::optional<std::string> gameSpellName;
};
BOOST_DESCRIBE_STRUCT(BattleStatusMessage, (), (type, instigatorId, targetId, interval, stacks, integerValue, gameSpellName))

}  // namespace game
