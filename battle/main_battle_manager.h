#pragma once
#include "battle/battle_controller.h"
#include "battle/character_base_controller.h"
#include "battle/idle_battle_manager.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "model/monster_data.h"
#include "social/battle_multiplayer_manager.h"
#include "social/multiplayer_turn_battle_manager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace game {

class AutoBattleManager;
class BattleAiPlayersManager;
class GridManager;

// The battle scene's hub: every battle part reaches the others through it. When it starts it
// builds the battle of the current encounter and begins it once every enemy model is bound.
class MainBattleManager : public engine::Component, public engine::FirstLivingInstanceWins<MainBattleManager> {
public:
    // The player's move range per turn in cells (Manhattan distance).
    static constexpr int MAX_PLAYER_MOVE_DIST = 3;
    // Every starting enemy needs a spawn cell of its own, and there are six.
    static constexpr size_t MaxStartingEnemies = 6;

    // The seed the next battle set up takes instead of the run's next battle seed; used once.
    static inline std::optional<uint64_t> nextBattleSeed;

    engine::Ref<AutoBattleManager> autoBattleManager;
    engine::Ref<TurnBattleManager> turnBattleManager;
    engine::Ref<MultiplayerTurnBattleManager> multiplayerTurnBattleManager;
    engine::Ref<BattleController> battleController;
    engine::Ref<GridManager> gridManager;
    engine::Ref<BattleAiPlayersManager> battleAiPlayersManager;
    engine::Ref<BattleMultiplayerManager> battleMultiplayerManager;
    engine::Ref<IdleBattleManager> idleBattleManager;
    // Builds one enemy-side character object (with its CharacterBaseController) under a parent.
    engine::Prefab enemyTemplate;
    // Where enemy-side characters are created; the scene's root when unset.
    engine::Ref<engine::GameObject> enemiesParent;
    // The local player's character objects; enemies target the first.
    std::vector<engine::Ref<CharacterBaseController>> players;
    // Every enemy-side character in spawn order: monsters, summons, companions, PvP and party players.
    std::vector<engine::Ref<CharacterBaseController>> enemies;
    int instantiatedEnemies = 0;
    bool isBattleBegun = false;

    void Initialize();
    // Idle or manual play, and the move speeds that go with it.
    void ApplyIdleBattleState();
    void SpawnPlayers();
    void SpawnEnemies();
    // Creates one enemy-side character at `spawnPosition`; once its model is created it is bound
    // to the enemy state at `index`.
    void SpawnEnemy(std::shared_ptr<const MonsterData> monsterData, int index, engine::Vector3 spawnPosition);
    void HandleEnemySpawn();
    void OnAllEnemiesSpawned();
    void OnBeginBattle();
    void SetDefaultTargetToAllEnemies();
    void ApplyIdleBattleMoveSpeedToAllCharacters();
    void ResetMoveSpeedToDefault();
    void TryToUseIdleManaPotion();
    void TryToDoIdlePlayerMultiButtonAction();
    void TryToUseIdleBattleBar();
    bool IsSelfPlayerAlive() const;
    // Runs `action` after `seconds` unless the battle has ended or its scene has gone by then.
    void CallCoroutine(std::function<void()> action, float seconds);

protected:
    void OnStart() override;

private:
    bool IsIdle() const;
    // How many starting enemies the battle waits for.
    size_t StartingEnemyCount() const;
    void LimitStartingEnemies();
    void SetMoveSpeedOfAll(float speed);
    void BindEnemyModel(CharacterBaseController* character, engine::GameObject* model,
                        std::shared_ptr<const MonsterData> monsterData, int index);
    void FailEnemyModel(CharacterBaseController* character, const MonsterData& monsterData, int index);
    std::shared_ptr<BattleState> EnemyState(int index) const;
    engine::Routine DelayedAction(std::function<void()> action, float seconds);
};

}  // namespace game
