#pragma once
#include "engine/core/component.h"

namespace game {

// Turn order and turn timers of the battle scene.
class TurnBattleManager : public engine::Component {
public:
    // The turn index of the combatant whose turn it is; the player is 1.
    int currentIndexTurn = 0;

    // The turn goes to the player (index 1) without starting its countdown.
    void SoftInitialize() { currentIndexTurn = 1; }
    // The turn goes to the player in a party battle, whose turns the party room names.
    void StartPlayerTurnOnMultiplayerBattle() { currentIndexTurn = 1; }
    // The player's turn begins.
    void OnPlayerTurn() { currentIndexTurn = 1; }
    void EndEnemyTurn() {}
    void StopSingleEnemyTurnTimer() {}
};

}  // namespace game
