#pragma once
#include "engine/json/options.h"
#include "social/multiplayer_battle_event_type.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// One battle event crossing the party room.
struct BattleMessage {
    MultiplayerBattleEventType type = MultiplayerBattleEventType::DealDamageToTarget;
    // Multiplayer id of the acting combatant.
    std::string instigatorId;
    // Multiplayer id of the combatant acted on.
    std::string targetId;
    std::string stringValue;
    int intValue = 0;
    // The payload record of the event, as a generic value.
    engine::json::Json objectValue;
    // The sending player's character name, stamped by the sender.
    std::string characterName;
};
BOOST_DESCRIBE_STRUCT(BattleMessage, (), (type, instigatorId, targetId, stringValue, intValue, objectValue, characterName))

}  // namespace game
