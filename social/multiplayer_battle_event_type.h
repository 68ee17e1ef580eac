/*
 * Numbers the event kinds of a multiplayer battle and describes them to Boost, which makes their
 * names available at run time.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class MultiplayerBattleEventType : int {
    DealDamageToTarget = 0,
    Move = 1,
    SpellEffect = 2,
    Teleport = 3,
    AskForPositions = 4,
    SyncHp = 5,
    BattleStatus = 6,
    Summon = 7,
};
// A new member must be listed here too, or lookups by name miss it.
BOOST_DESCRIBE_ENUM(MultiplayerBattleEventType, DealDamageToTarget, Move, SpellEffect, Teleport, AskForPositions,
                    SyncHp, BattleStatus, Summon)

}  // namespace game
