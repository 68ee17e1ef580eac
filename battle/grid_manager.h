#pragma once
#include "battle/grid_background_map_data.h"
#include "battle/grid_cell.h"
#include "battle/iso_grid_tile_sprite_randomizer.h"
#include "battle/node.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "model/game_item.h"
#include "model/game_spell.h"

#include <memory>
#include <vector>

namespace game {

class CharacterBaseController;
class Pathfinding;
class ZanthLifeObjectToGridAlligner;
class ZanthLifeOnGridCellAction;

// The battle grid (and the idle-life map's): nodes for path finding, cells for display, and the
// cell queries of movement, the AI and automatic play. Occupancy is never stored: each query
// reads the characters' current positions.
class GridManager : public engine::Component {
public:
    // The first entry is the fallback background.
    std::vector<GridBackgroundMapData> gridBackgroundMapData;
    engine::Ref<engine::GameObject> gridParent;
    engine::Ref<IsoGridTileSpriteRandomizer> isoGridTileSpriteRandomizer;
    std::vector<engine::Ref<ZanthLifeObjectToGridAlligner>> zanthLifeObjectToGridAlligners;
    std::vector<engine::Ref<ZanthLifeOnGridCellAction>> zanthLifeOnGridCellActions;
    bool isZanthLife = false;
    engine::Ref<Pathfinding> pathfinding;
    int width = 10;
    int height = 30;
    // World units per cell; a whole number of at least 1.
    float cellSize = 1;
    // Builds one cell object (with its GridCell) under the given parent.
    engine::Prefab cellTemplate;
    // The nodes, indexed [x][y].
    std::vector<std::vector<Node>> grid;
    // The rune or spell waiting for a target cell.
    std::shared_ptr<const GameItem> registeredGameRune;
    std::shared_ptr<const GameSpell> registeredGameSpell;
    // Cells that received a pick-up prop, in placing order.
    std::vector<engine::Ref<GridCell>> cellsWithProps;

    void GenerateGrid();
    void SetGridBackground();
    std::vector<Node*> GetPlayerSpawnArea();
    std::vector<Node*> GetEnemySpawnArea();
    Node* GetNodeFromWorldPosition(engine::Vector3 worldPosition);
    std::vector<Node*> GetNeighbors(const Node& currentNode);
    void AddNeighbor(int x, int y, std::vector<Node*>& neighbours);
    bool IsGridCellWalkable(const Node* node);
    bool IsGridCellWalkable(engine::Vector3 position);
    bool IsPlayerOrEnemyOnCell(const Node* node);
    bool IsPlayerOnCell(const Node* node);
    bool IsEnemyOnCell(const Node* node);
    CharacterBaseController* GetCharacterOnNode(const Node* node);
    std::vector<Node*> GetAccessibleNodes(engine::Vector3 playerPosition, int maxMoveDistance, bool onlyWalkable);
    bool IsNodeInAccessibleNodes(const Node* givenNode, engine::Vector3 playerPosition, int maxMoveDistance,
                                 bool onlyWalkable);
    void HideGrid();
    void LockGrid();
    void ShowAccessibleCells(engine::Vector3 playerPosition, int forceMoveDistance);
    std::vector<GridCell*> GetActiveAndAccessibleCellsWithProps(engine::Vector3 startPosition, int maxMoveDistance);
    Node* GetNodeThatIsClosestToGivenTarget(const std::vector<Node*>& nodes, engine::Vector3 targetPosition);
    engine::Vector3 GetBestEscapePosition(engine::Vector3 startPosition,
                                          const std::vector<engine::Ref<CharacterBaseController>>* enemies,
                                          int maxMoveDistance);
    std::vector<Node*> GetAvailableSurroundingCells(engine::Vector3 targetPosition, bool ignoreDiagonals);
    Node* SelectClosestValidNode(engine::Vector3 instigatorPosition, engine::Vector3 targetPosition,
                                 bool ignoreDiagonals);
    static int GetGridDistanceBetweenTwoNodes(const Node& nodeA, const Node& nodeB);

    // Rune and spell targeting of the grid.
    void RegisterRuneToCastOnAttackableGridCellTap(std::shared_ptr<const GameItem> gameItem) {
        registeredGameRune = std::move(gameItem);
    }
    void RegisterSpellToCastOnAttackableGridCellTap(std::shared_ptr<const GameSpell> gameSpell) {
        registeredGameSpell = std::move(gameSpell);
    }
    // Marks the shown move range as the cells the player may target.
    void ShowRuneAttackableCells();
    bool IsAttackableGridActivated() const { return registeredGameRune || registeredGameSpell; }
    // A tap on a marked cell fires the waiting rune, else the waiting spell; nothing once the
    // battle is decided.
    void InvokeAttackableGrid(Node* tappedNode);
    void InvokeRegisteredRuneOnGrid(Node* tappedNode);
    void InvokeRegisteredGameSpellOnGrid(Node* tappedNode);
    // The grid's cells of a pattern centred on `centerNode`, walkable or not, in pattern order.
    std::vector<Node*> GetAffectedNodes(const Node* centerNode, const std::vector<std::vector<int>>& range);
    // The pattern (stored facing left) turned to face `direction`; a direction that is none of
    // the four leaves it as it is.
    static std::vector<std::vector<int>> RotateRange(const std::vector<std::vector<int>>& range,
                                                     engine::Vector2 direction);
    // The spell laid out around `centerNode` in `direction`; the caller has paid for it.
    void CallSpellOnGrid(std::shared_ptr<const GameSpell> gameSpell, Node* centerNode, engine::Vector2 direction);
    // Drops the waiting rune or spell; every cell shows its usual highlight again.
    void ClearAttackableCells();

private:
    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool StandsOn(const CharacterBaseController* character, const Node* node);
    template <class Visit>
    void ForEachCell(Visit visit);
};

}  // namespace game
