#pragma once
#include "social/battle_message.h"

#include <string>

namespace game {

// Applies the battle events another party member's client sent to this client's copy of the
// battle. It holds no state; the caller has switched sending off, so nothing applied here is
// sent on.
class BattleMultiplayerEventExecutor {
public:
    void ExecDealDamageToTarget(const BattleMessage& message);
    void ExecMove(const BattleMessage& message);
    void ExecSpellEffect(const BattleMessage& message);
    void ExecTeleport(const BattleMessage& message);
    // Yields the answer to send: the own player's id and position.
    BattleMessage ExecAskForPositions(const BattleMessage& message);
    void ExecSyncHp(const BattleMessage& message);
    void ExecBattleStatus(const BattleMessage& message);
    void ExecSummon(const BattleMessage& message);

    // A member left the battle: its allied character dies; nothing without one.
    void DestroyMultiplayerCharacter(const std::string& characterId);
};

}  // namespace game
