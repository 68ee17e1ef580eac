#pragma once
#include "battle/turn_battle_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <functional>

namespace game {

// The party battle's turns, named by the party room.
class MultiplayerTurnBattleManager : public engine::Component {
public:
    engine::Ref<TurnBattleManager> turnBattleManager;
    bool isInitialized = false;

    // Keeps the turn manager and soft-initialises it; the room then names the turns.
    void Initialize(TurnBattleManager* tbm);
    void HandleEndPlayerTurnEnd() {}
    void HandleEndEnemyTurnEnd();
    // Runs `cb` when the room names the local character's turn.
    void IfPlayerTurn(std::function<void()> cb);
};

}  // namespace game
