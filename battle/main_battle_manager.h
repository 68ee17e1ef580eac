#pragma once
#include "battle/battle_controller.h"
#include "battle/character_base_controller.h"
#include "battle/idle_battle_manager.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "social/battle_multiplayer_manager.h"
#include "social/multiplayer_turn_battle_manager.h"

#include <vector>

namespace game {

class AutoBattleManager;
class BattleAiPlayersManager;
class GridManager;

// The battle scene's hub: every battle part reaches the others through it.
class MainBattleManager : public engine::Component, public engine::FirstLivingInstanceWins<MainBattleManager> {
public:
    // The player's move range per turn in cells (Manhattan distance).
    static constexpr int MAX_PLAYER_MOVE_DIST = 3;

    engine::Ref<AutoBattleManager> autoBattleManager;
    engine::Ref<TurnBattleManager> turnBattleManager;
    engine::Ref<MultiplayerTurnBattleManager> multiplayerTurnBattleManager;
    engine::Ref<BattleController> battleController;
    engine::Ref<GridManager> gridManager;
    engine::Ref<BattleAiPlayersManager> battleAiPlayersManager;
    engine::Ref<BattleMultiplayerManager> battleMultiplayerManager;
    engine::Ref<IdleBattleManager> idleBattleManager;
    engine::Ref<CharacterBaseController> enemyTemplate;
    // The local player's character objects; enemies target the first.
    std::vector<engine::Ref<CharacterBaseController>> players;
    // Every enemy-side character in spawn order: monsters, summons, companions, PvP and party players.
    std::vector<engine::Ref<CharacterBaseController>> enemies;
    int instantiatedEnemies = 0;
    bool isBattleBegun = false;

protected:
    void OnStart() override { ClaimInstance(this); }
};

}  // namespace game
