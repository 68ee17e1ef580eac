#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "model/random_source.h"
#include "world/dungeon_tile_type.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

class BattleButtonAutoDungeonExploration;
class DungeonExplorationRow;
class DungeonExplorationTile;
struct ExpeditionGroupTemplate;

// The board of a dungeon exploration: lays the run's path over its rows of tiles, gives the
// steps their kinds, draws the lines between the steps and shows the current step's actions.
class DungeonExplorationGrid : public engine::Component {
public:
    using Cell = std::pair<int, int>;
    // Chance of a sideways step within a row before going down.
    static constexpr float SidewaysChance = 0.4f;
    // A random step below this draw out of 100 is a fight.
    static constexpr int MonsterBelow = 70;
    // The lines are drawn this long after a refresh, and automatic exploration acts this long
    // after its countdown.
    static constexpr float LinesDelay = 0.3f;
    static constexpr float AutoTapDelay = 0.3f;
    static constexpr float LineHeight = 10;

    std::vector<engine::Ref<DungeonExplorationRow>> rows;
    engine::Ref<engine::GameObject> lineParent;
    engine::Prefab lineTemplate;
    engine::Ref<engine::GameObject> battleButton;
    engine::Ref<engine::GameObject> infoButton;
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<BattleButtonAutoDungeonExploration> autoButton;
    std::vector<Cell> path;
    float animationDuration = 0.5f;
    float delayBetweenPoints = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> renderedLines;
    std::vector<std::pair<engine::Ref<DungeonExplorationTile>, engine::Ref<DungeonExplorationTile>>> tilesForLines;
    std::vector<engine::Ref<DungeonExplorationTile>> renderedTiles;
    std::shared_ptr<const ExpeditionGroupTemplate> currentExpeditionGroupTemplate;
    // Where the path and the kinds draw; tests script it.
    RandomSource* random = &EngineRandom();

    const std::vector<engine::Ref<DungeonExplorationRow>>& Rows() const { return rows; }

    // A new run of the group, or the active run shown as it stands.
    void Init(std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate);
    // The active run's tiles set up again from their kinds; the lines follow.
    void Refresh();
    void HandleBattle();
    void HandleInfo();
    void HandleClaim();
    // With automatic exploration on: after a short wait, the current step's fight or claim.
    void TryToAutoButtonTap();
    // None when the record's current step is not on the board.
    DungeonExplorationTile* GetCurrentDungeonExplorationTile() const;

    std::vector<Cell> GeneratePath();
    // `withCache`: the kinds come from the record instead of new draws.
    void SetupTiles(bool withCache);
    DungeonTileType SetRandomRewardToTile();
    void GenerateLines();
    void CreateLineBetweenPoints(DungeonExplorationTile* from, DungeonExplorationTile* to, int index);
    void SetLineColor(engine::GameObject* line, DungeonExplorationTile* from, DungeonExplorationTile* to);

private:
    DungeonExplorationTile* TileAt(Cell cell) const;
    void DestroyLines();
    void TryToAutoTapOnMonsterTile();
    void EnableValidActionButtons();
    engine::Routine AutoTapAfterWait();
};

// The line between two steps: a thin image whose width grows along its way.
engine::GameObject* DungeonExplorationLinePrefab(engine::GameObject* parent);

}  // namespace game
