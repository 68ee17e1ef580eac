#include "social/multiplayer_turn_battle_manager.h"

#include "engine/core/log.h"

namespace game {

void MultiplayerTurnBattleManager::Initialize(TurnBattleManager* tbm) {
    turnBattleManager = tbm;
    if (tbm) tbm->SoftInitialize();
    isInitialized = true;
}

void MultiplayerTurnBattleManager::HandleEndEnemyTurnEnd() { engine::Log::Info("HandleEndEnemyTurnEnd"); }

void MultiplayerTurnBattleManager::IfPlayerTurn(std::function<void()> cb) {
    // No party room names the local character.
    (void)cb;
    engine::Log::Info("Break! Not player turn");
}

}  // namespace game
