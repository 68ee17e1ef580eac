#pragma once
#include "battle/turn_battle_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "social/domain_multiplayer_monster.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The party battle's turns: the party room names whose turn begins and which client runs each
// monster; this turns those messages into local turns and reports each turn's end back.
class MultiplayerTurnBattleManager : public engine::Component {
public:
    // The waiting pane, shown until the first turn change arrives.
    engine::Ref<engine::GameObject> partyStartingPane;
    engine::Ref<TurnBattleManager> turnBattleManager;
    bool isInitialized = false;
    bool isFirstTurnStartedAfterAllPlayerHasJoined = false;
    // The party monster this client runs; empty at the start.
    std::string currentControlMonsterUniqId;

    // Keeps the turn loop in its party start state and reports ready to the room.
    void Initialize(TurnBattleManager* tbm);
    void OnCurrentPlayerTurnChange(const std::string& characterName);
    void SetMonstersStateBeforeTurnStart(const std::vector<DomainMultiplayerMonster>& monsters);
    void HandleEndPlayerTurnEnd();
    void ControlMonster(const std::string& monsterUniqId);
    void HandleEndEnemyTurnEnd();
    // Runs `cb` only when the room names the own character's turn.
    void IfPlayerTurn(std::function<void()> cb);

protected:
    void OnStart() override;
};

}  // namespace game
