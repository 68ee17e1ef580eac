#pragma once
#include "battle/battle_character.h"
#include "battle/battle_random.h"
#include "battle/character_base_controller.h"
#include "battle/encounter_manager.h"
#include "battle/grid_cell.h"
#include "battle/grid_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/pathfinding.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/sprite_renderer.h"
#include "world/gold_sack_active_prop.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

// A cell as the editor's template makes it: a hidden highlight, obstacle and decoration variants
// and one prop variant.
inline engine::Prefab CellTemplate(int obstacleVariants = 3, int decorationVariants = 2) {
    return [=](engine::GameObject* parent) {
        auto* object = engine::GameObject::Create("cell", parent);
        auto* cell = object->AddComponent<GridCell>();
        cell->spriteRenderer =
            engine::GameObject::Create("highlight", object, false)->AddComponent<engine::SpriteRenderer>();
        cell->walkSprite = "walk";
        cell->lockSprite = "lock";
        cell->transparentSprite = "clear";
        for (int i = 0; i < obstacleVariants; ++i) {
            auto* obstacle = engine::GameObject::Create("obstacle", object, false);
            obstacle->AddComponent<engine::SortingGroup>();
            cell->obstacleObjects.push_back(obstacle);
        }
        for (int i = 0; i < decorationVariants; ++i)
            cell->decorationObjects.push_back(engine::GameObject::Create("decoration", object, false));
        auto* prop = engine::GameObject::Create("prop", object, false);
        prop->AddComponent<GoldSackActiveProp>()->gridCell = cell;
        cell->activePropsObjects.push_back(prop);
        return object;
    };
}

// The battle hub without its set-up: the grid tests build and place what they need themselves.
class GridOnlyBattleManager : public MainBattleManager {
protected:
    void OnStart() override { ClaimInstance(this); }
};

// A battle scene reduced to what the grid reads: the encounter, the battle hub with its
// characters, and the grid with its path search.
struct GridScene {
    engine::testing::TestEngine test;
    EncounterManager* encounters = nullptr;
    MainBattleManager* battle = nullptr;
    IdleBattleManager* idle = nullptr;
    GridManager* grid = nullptr;
    Pathfinding* pathfinding = nullptr;

    GridScene() {
        encounters = engine::GameObject::Create("encounters")->AddComponent<EncounterManager>();
        encounters->currentEncounter = std::make_shared<Encounter>();
        auto* hub = engine::GameObject::Create("battle");
        battle = hub->AddComponent<GridOnlyBattleManager>();
        idle = hub->AddComponent<IdleBattleManager>();
        battle->idleBattleManager = idle;
        auto* gridObject = engine::GameObject::Create("grid", hub);
        grid = gridObject->AddComponent<GridManager>();
        pathfinding = gridObject->AddComponent<Pathfinding>();
        pathfinding->gridManager = grid;
        grid->pathfinding = pathfinding;
        grid->gridParent = engine::GameObject::Create("cells", gridObject);
        grid->cellTemplate = CellTemplate();
        battle->gridManager = grid;
        test.Step();
    }

    Encounter& encounter() { return *encounters->currentEncounter; }

    void Generate(uint64_t seed) {
        BattleRandom::Seed(seed);
        grid->GenerateGrid();
    }
    // A grid with border obstacles only (a party battle's).
    void GenerateOpen() {
        encounter().isMultiplayerBattle = true;
        Generate(1);
    }

    Node* At(int x, int y) { return &grid->grid[x][y]; }

    CharacterBaseController* AddCharacter(bool player, int x, int y, bool ally = false) {
        auto* object = engine::GameObject::Create(player ? "player" : "enemy");
        auto* character = object->AddComponent<CharacterBaseController>();
        character->battleCharacter = object->AddComponent<BattleCharacter>();
        character->battleState = std::make_shared<BattleState>();
        character->battleState->isAlly = ally;
        object->transform().SetPosition(engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0));
        (player ? battle->players : battle->enemies).push_back(character);
        return character;
    }
};

inline std::pair<int, int> Cell(const Node* node) { return {node->x, node->y}; }

inline std::vector<std::pair<int, int>> Cells(const std::vector<Node*>& nodes) {
    std::vector<std::pair<int, int>> cells;
    for (const Node* node : nodes) cells.push_back(Cell(node));
    return cells;
}

}  // namespace game::testing

namespace game::testing {

// Fills `grid` with a width x height field of nodes without cell objects, `obstaclePercent` of
// them blocked at random, for searches on sizes other than the battle's.
inline void FillPlainGrid(GridManager& grid, int width, int height, int obstaclePercent, uint32_t seed) {
    engine::RandomGenerator random(seed);
    grid.width = width;
    grid.height = height;
    grid.grid.assign(width, std::vector<Node>(height));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            grid.grid[x][y] = Node(x, y, engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0),
                                   random.Range(0, 100) >= obstaclePercent);
}

}  // namespace game::testing
