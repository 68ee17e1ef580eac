/*
 * Builds the battlefield as columns of nodes, each tied to a scene cell where there is one, and
 * answers who stands where, what is in range and where to flee or stand. Occupancy is not stored
 * but read from the positions of the active characters at each query, so a move needs no update
 * here. GenerateGrid must run before lookups find nodes, and since the Node pointers handed out
 * point into the grid array, generating again invalidates them. An aimed rune or spell waits in
 * its registered field until a tap fires it over the cells of its range pattern, which then clears
 * both fields.
 */
#include "battle/grid_manager.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_random.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/battle_spells_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/character_base_controller.h"
#include "battle/encounter_manager.h"
#include "battle/main_battle_manager.h"
#include "engine/core/log.h"
#include "model/helper.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "model/spell_database.h"
#include "ui/notifications_controller.h"
#include "ui/ui_controller.h"
#include "social/zanth_life_object_to_grid_alligner.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace game {

namespace {

// Two blocks of three by two cells, as (x, y). GenerateGrid reopens them after placing obstacles,
// so spawning finds walkable ground.
constexpr std::pair<int, int> kPlayerSpawnCells[] = {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}};
constexpr std::pair<int, int> kEnemySpawnCells[] = {{3, 8}, {4, 8}, {5, 8}, {3, 9}, {4, 9}, {5, 9}};
// The idle-life map's own buildings stand on these cells.
constexpr std::pair<int, int> kZanthLifeBlockedCells[] = {{4, 7}, {5, 7},  {6, 7},  {4, 8}, {5, 8},
                                                          {6, 8}, {1, 10}, {2, 10}, {3, 10}};
// A cap for the whole grid. Cells are filled column by column from x = 0, so the low columns get
// their chance first.
constexpr int kMaxProps = 8;

// An inactive character, or one under an inactive parent, takes up no cell.
bool IsActive(const CharacterBaseController* character) {
    return character && character->gameObject()->activeInHierarchy();
}

bool IsIdle() {
    MainBattleManager* battle = MainBattleManager::Instance();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    return idle && idle->isIdleBattle;
}

// The first entry of players stands for the caster: the mana, missiles and attacks of this grid go
// through it, not through other party members.
CharacterBaseController* PlayerHub() {
    MainBattleManager* battle = MainBattleManager::Instance();
    return battle && !battle->players.empty() ? battle->players.front().get() : nullptr;
}

BattleEventsManager* PlayerEvents() {
    CharacterBaseController* hub = PlayerHub();
    BattleCharacter* character = hub ? hub->battleCharacter.get() : nullptr;
    return character ? character->battleEventsManager.get() : nullptr;
}

BattleCharacter* CharacterOf(CharacterBaseController* hub) { return hub ? hub->battleCharacter.get() : nullptr; }

// The spell's effect on a cell, offered to the party.
void ShowEffectOn(const Node& node, const std::string& effect) {
    BattleController* controller = BattleController::Instance();
    if (BattleSpellEffectsManager* effects = controller ? controller->battleSpellEffectsManager.get() : nullptr)
        effects->SpawnSpellEffectOnAnyPosition(node.worldPosition, effect, false);
}

void FlyMissileTo(const Node& node, const std::string& missile) {
    if (missile.empty()) return;
    CharacterBaseController* hub = PlayerHub();
    BattleEventsManager* events = PlayerEvents();
    if (hub && events) events->SpawnProjectile(hub->transform().position(), node.worldPosition, missile);
}

// A shot fired by hand uses up the chosen action, so the button returns to the base attack; in
// idle play the variant is left as it is.
void BackToBaseAttackOutsideIdlePlay() {
    if (IsIdle()) return;
    MainBattleManager* battle = MainBattleManager::Instance();
    if (AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr)
        autoBattle->SetVariant(BattleMultiActionButtonType::BaseAttack);
}

// Compares squared lengths, which spares a root, and forgives the tiny rounding errors of a
// computed direction.
bool SameDirection(engine::Vector2 a, engine::Vector2 b) {
    constexpr float kTolerance = 0.00001f;
    engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < kTolerance * kTolerance;
}

}  // namespace

// Nodes without a scene cell are passed over, so the visits also work on a grid that has no cells
// or is still empty.
template <class Visit>
void GridManager::ForEachCell(Visit visit) {
    for (auto& column : grid)
        for (Node& node : column)
            if (GridCell* cell = node.gridCell.get()) visit(*cell);
}

void GridManager::GenerateGrid() {
    // Props and aimed shots belong to the old grid and must not outlive it.
    cellsWithProps.clear();
    registeredGameRune.reset();
    registeredGameSpell.reset();
    SetGridBackground();

    // All nodes exist before the first address is taken. The cells keep pointers to them, so
    // neither the columns nor the grid may be resized after this; the loop below overwrites the
    // nodes in place.
    grid.assign(width, std::vector<Node>(height));

    EncounterManager* encounters = EncounterManager::Instance();
    const Encounter* encounter = encounters ? encounters->currentEncounter.get() : nullptr;
    // Without an encounter the battle counts as no party battle and gets no props.
    bool partyBattle = encounter && encounter->isMultiplayerBattle;
    bool propsAllowed = encounter && encounter->CanGenerateActivePropsOnBattlefield();

    // A set, so that a cell drawn twice counts once and the loop below goes on until it holds
    // count different cells.
    std::set<std::pair<int, int>> blocked;
    if (isZanthLife) {
        blocked.insert(std::begin(kZanthLifeBlockedCells), std::end(kZanthLifeBlockedCells));
        for (auto& aligner : zanthLifeObjectToGridAlligners)
            if (auto* a = aligner.get()) blocked.insert({a->position.x, a->position.y});
    } else if (!partyBattle) {
        // In single precision 5 % and 10 % of the default 300 cells are exactly 15 and 30; in
        // double 0.05 * 300 lies just above 15 and would round up to 16.
        int cells = width * height;
        int fewest = static_cast<int>(std::ceil(0.05f * static_cast<float>(cells)));
        int most = static_cast<int>(std::ceil(0.1f * static_cast<float>(cells)));
        RandomSource& random = BattleRandom::Gameplay();
        // The + 1 makes the larger number possible too: 15 to 30 on the default grid.
        size_t count = static_cast<size_t>(random.Range(fewest, most + 1));
        // Border cells can be drawn as well, though they are blocked anyway, and spawn cells are
        // reopened at the end, so the inner field may show fewer obstacles than count.
        while (blocked.size() < count) {
            int x = random.Range(0, width);
            int y = random.Range(0, height);
            blocked.insert({x, y});
        }
    }

    // The gameplay draws happen in this cell order, so swapping the loops would change the field
    // that a seed gives.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            bool border = x == 0 || x == width - 1 || y == 0 || y == height - 1;
            bool inBlocked = blocked.count({x, y}) > 0;
            engine::Vector3 position(cellSize * static_cast<float>(x), cellSize * static_cast<float>(y), 0);
            Node& node = grid[x][y];
            node = Node(x, y, position, !inBlocked);

            // Without a template, or when the copy carries no GridCell, the node stays usable for
            // the rules and simply has nothing to show.
            GridCell* cell = nullptr;
            if (cellTemplate) {
                engine::GameObject* object = engine::Instantiate(cellTemplate, gridParent.get());
                if (object) {
                    object->transform().SetPosition(position);
                    object->SetActive(true);
                    cell = object->GetComponent<GridCell>();
                }
            }
            if (cell) {
                node.gridCell = cell;
                cell->node = &node;
                // A manager already set on the template is kept; just an empty reference is
                // filled.
                if (!cell->gridManager) cell->gridManager = this;
            }

            // Here the blocked cells became unwalkable through the Node constructor and get no
            // obstacle, since objects of the map already stand there. The border alone is dressed
            // with obstacles.
            if (isZanthLife) {
                if (border) {
                    node.walkable = false;
                    if (cell) cell->SetRandomObstacle();
                }
                continue;
            }
            if (inBlocked || border) {
                node.walkable = false;
                if (cell) cell->SetRandomObstacle();
                continue;
            }
            // Decoration draws come from the cosmetic source, so they cannot shift the gameplay
            // sequence.
            if (BattleRandom::Cosmetic().Value() < 0.3f && cell) cell->SetRandomDecorationObject();
            // Each free cell has a 10 % chance. The roll comes last, so a battle without props, or
            // one that has reached the cap, draws no number for it.
            if (propsAllowed && static_cast<int>(cellsWithProps.size()) < kMaxProps &&
                BattleRandom::Gameplay().Value() < 0.1f) {
                if (cell) {
                    cell->SetRandomActiveProp();
                    cellsWithProps.push_back(cell);
                }
            }
        }
    }

    // Moves the map's objects exactly onto their cells; one whose position lies outside the grid
    // stays where it is.
    if (isZanthLife) {
        for (auto& aligner : zanthLifeObjectToGridAlligners) {
            ZanthLifeObjectToGridAlligner* a = aligner.get();
            if (!a || !IsInside(a->position.x, a->position.y)) continue;
            a->transform().SetPosition(grid[a->position.x][a->position.y].worldPosition);
        }
        return;
    }

    for (auto* area : {&kPlayerSpawnCells, &kEnemySpawnCells}) {
        for (auto [x, y] : *area) {
            if (!IsInside(x, y)) continue;
            Node& node = grid[x][y];
            // Just blocked cells need work. They were skipped before the decoration and prop
            // steps, so once the obstacle is hidden they are plain open ground.
            if (node.walkable) continue;
            node.walkable = true;
            if (GridCell* cell = node.gridCell.get()) cell->ForceHideObstacle();
        }
    }
}

// The first entry is the fallback, both without an encounter and when its key matches none. An
// empty list leaves the tiles as they are.
void GridManager::SetGridBackground() {
    if (gridBackgroundMapData.empty()) return;
    EncounterManager* encounters = EncounterManager::Instance();
    const Encounter* encounter = encounters ? encounters->currentEncounter.get() : nullptr;
    const GridBackgroundMapData* chosen = &gridBackgroundMapData.front();
    if (encounter) {
        for (const auto& entry : gridBackgroundMapData) {
            if (entry.key == encounter->gridBackground) {
                chosen = &entry;
                break;
            }
        }
    }
    if (auto* tiles = isoGridTileSpriteRandomizer.get()) tiles->SetSprite(*chosen);
}

// Comparing the size with width guards against a call before the grid is built; the result is then
// empty. Cells beyond a small grid are dropped, so fewer than six may come back.
std::vector<Node*> GridManager::GetPlayerSpawnArea() {
    std::vector<Node*> nodes;
    for (auto [x, y] : kPlayerSpawnCells)
        if (IsInside(x, y) && static_cast<int>(grid.size()) == width) nodes.push_back(&grid[x][y]);
    return nodes;
}

std::vector<Node*> GridManager::GetEnemySpawnArea() {
    std::vector<Node*> nodes;
    for (auto [x, y] : kEnemySpawnCells)
        if (IsInside(x, y) && static_cast<int>(grid.size()) == width) nodes.push_back(&grid[x][y]);
    return nodes;
}

Node* GridManager::GetNodeFromWorldPosition(engine::Vector3 worldPosition) {
    // Halves to the even neighbour, in double precision.
    double ix = std::nearbyint(static_cast<double>(worldPosition.x) / static_cast<double>(cellSize));
    // With a cellSize of 2 a y of 5 lies at 2.5 and gives row 2, while 7 lies at 3.5 and gives row
    // 4.
    double iy = std::nearbyint(static_cast<double>(worldPosition.y) / static_cast<double>(cellSize));
    // The negated tests also turn away NaN, which a plain ix < 0 would let pass. The range is
    // checked before the casts, because casting a double outside the int range is undefined.
    if (!(ix >= 0) || !(iy >= 0) || ix >= width || iy >= height) return nullptr;
    if (static_cast<int>(grid.size()) != width) return nullptr;
    return &grid[static_cast<int>(ix)][static_cast<int>(iy)];
}

// Straight neighbours come before diagonal ones, so a search that keeps the first of equal choices
// favours straight steps. The order is fixed and makes results repeatable.
std::vector<Node*> GridManager::GetNeighbors(const Node& currentNode) {
    std::vector<Node*> neighbours;
    int x = currentNode.x;
    int y = currentNode.y;
    AddNeighbor(x - 1, y, neighbours);
    AddNeighbor(x + 1, y, neighbours);
    AddNeighbor(x, y - 1, neighbours);
    AddNeighbor(x, y + 1, neighbours);
    AddNeighbor(x - 1, y - 1, neighbours);
    AddNeighbor(x + 1, y - 1, neighbours);
    AddNeighbor(x - 1, y + 1, neighbours);
    AddNeighbor(x + 1, y + 1, neighbours);
    return neighbours;
}

// An occupied cell is left out even when it is the very one a search is heading for, so a path
// towards a combatant has to end beside it.
void GridManager::AddNeighbor(int x, int y, std::vector<Node*>& neighbours) {
    if (!IsInside(x, y) || static_cast<int>(grid.size()) != width) return;
    Node* node = &grid[x][y];
    if (node->walkable && !IsPlayerOrEnemyOnCell(node)) neighbours.push_back(node);
}

bool GridManager::IsGridCellWalkable(const Node* node) {
    return node && node->walkable && !IsPlayerOrEnemyOnCell(node);
}

// A position off the grid gives a null node and so counts as not walkable.
bool GridManager::IsGridCellWalkable(engine::Vector3 position) {
    return IsGridCellWalkable(GetNodeFromWorldPosition(position));
}

bool GridManager::IsPlayerOrEnemyOnCell(const Node* node) { return IsPlayerOnCell(node) || IsEnemyOnCell(node); }

// A character off the grid also gives a null node, which would equal a null argument. The callers
// here therefore turn a null node away first.
bool GridManager::StandsOn(const CharacterBaseController* character, const Node* node) {
    return IsActive(character) && GetNodeFromWorldPosition(character->transform().position()) == node;
}

bool GridManager::IsPlayerOnCell(const Node* node) {
    MainBattleManager* battle = MainBattleManager::Instance();
    // The idle-life map has no combatants on its grid, so there no cell counts as held.
    if (isZanthLife || !battle || !node) return false;
    for (auto& player : battle->players)
        if (StandsOn(player.get(), node)) return true;
    return false;
}

bool GridManager::IsEnemyOnCell(const Node* node) {
    MainBattleManager* battle = MainBattleManager::Instance();
    if (isZanthLife || !battle || !node) return false;
    for (auto& enemy : battle->enemies)
        if (StandsOn(enemy.get(), node)) return true;
    return false;
}

// Players are searched before enemies, so a player wins if both were on one cell. Unlike the two
// tests above, this one does not look at isZanthLife.
CharacterBaseController* GridManager::GetCharacterOnNode(const Node* node) {
    MainBattleManager* battle = MainBattleManager::Instance();
    if (!battle || !node) return nullptr;
    for (auto& player : battle->players)
        if (StandsOn(player.get(), node)) return player.get();
    for (auto& enemy : battle->enemies)
        if (StandsOn(enemy.get(), node)) return enemy.get();
    return nullptr;
}

// Range is the sum of the column and row distances, with no path search, so a cell behind a wall
// still counts. With a cellSize of 2 and the start at (6, 6), node (5, 1) lies at (10, 2): 4 / 2 +
// 4 / 2 = 4 cells away.
std::vector<Node*> GridManager::GetAccessibleNodes(engine::Vector3 playerPosition, int maxMoveDistance,
                                                   bool onlyWalkable) {
    std::vector<Node*> nodes;
    int step = static_cast<int>(std::trunc(cellSize));
    // A cellSize below 1 truncates to 0, and the divisions below would then divide by zero.
    if (step < 1) return nodes;
    for (auto& column : grid) {
        for (Node& node : column) {
            int dx =
                std::abs(static_cast<int>(std::trunc(cellSize * static_cast<float>(node.x) - playerPosition.x)) / step);
            int dy =
                std::abs(static_cast<int>(std::trunc(cellSize * static_cast<float>(node.y) - playerPosition.y)) / step);
            if (dx + dy > maxMoveDistance) continue;
            // Without onlyWalkable blocked and occupied cells stay in, which the move range needs
            // to show enemies as locked.
            if (onlyWalkable && (!node.walkable || IsPlayerOrEnemyOnCell(&node))) continue;
            nodes.push_back(&node);
        }
    }
    return nodes;
}

// The whole list is built anew for each call; to test many nodes from one start, fetch it once
// with GetAccessibleNodes.
bool GridManager::IsNodeInAccessibleNodes(const Node* givenNode, engine::Vector3 playerPosition, int maxMoveDistance,
                                          bool onlyWalkable) {
    for (Node* node : GetAccessibleNodes(playerPosition, maxMoveDistance, onlyWalkable))
        if (node == givenNode) return true;
    return false;
}

// This drops the move range itself, not just its picture: isAccessible is false on the cells
// afterwards.
void GridManager::HideGrid() {
    ForEachCell([](GridCell& cell) { cell.SetAccessible(false); });
}

void GridManager::LockGrid() {
    ForEachCell([](GridCell& cell) { cell.SetAccessible(false); });
}

void GridManager::ShowAccessibleCells(engine::Vector3 playerPosition, int forceMoveDistance) {
    // The old range goes first, so in idle play, which returns below, no highlight stays behind.
    LockGrid();
    if (MainBattleManager* battle = MainBattleManager::Instance()) {
        if (IdleBattleManager* idle = battle->idleBattleManager.get(); idle && idle->isIdleBattle) return;
    }
    // A distance of 0 or less asks for the player's normal move range.
    int distance = forceMoveDistance > 0 ? forceMoveDistance : MainBattleManager::MAX_PLAYER_MOVE_DIST;
    // Unwalkable and occupied cells are taken along; each cell picks its own sprite, so walls stay
    // transparent and enemies show the lock.
    for (Node* node : GetAccessibleNodes(playerPosition, distance, false))
        if (GridCell* cell = node->gridCell.get()) cell->SetAccessible(true);
}

std::vector<GridCell*> GridManager::GetActiveAndAccessibleCellsWithProps(engine::Vector3 startPosition,
                                                                         int maxMoveDistance) {
    std::vector<GridCell*> cells;
    // Computed once for all props, since each call walks the whole grid. Props under a combatant
    // drop out because an occupied cell is not free.
    std::vector<Node*> reachable = GetAccessibleNodes(startPosition, maxMoveDistance, true);
    for (auto& ref : cellsWithProps) {
        GridCell* cell = ref.get();
        if (!cell || !cell->isActivePropActive) continue;
        for (Node* node : reachable) {
            if (node == cell->node) {
                cells.push_back(cell);
                break;
            }
        }
    }
    return cells;
}

// Distance is measured in a straight line, and the first of equally near nodes wins. Enemy cells
// are passed over, while a cell held by a player stays eligible. The result is null when no node
// qualifies.
Node* GridManager::GetNodeThatIsClosestToGivenTarget(const std::vector<Node*>& nodes, engine::Vector3 targetPosition) {
    Node* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Node* node : nodes) {
        if (!node || !node->walkable || IsEnemyOnCell(node)) continue;
        float distance = engine::Vector3::Distance(node->worldPosition, targetPosition);
        if (!closest || distance < best) {
            closest = node;
            best = distance;
        }
    }
    return closest;
}

// Picks the free cell whose nearest enemy is farthest away. A cell with enemies at 5 and 2 scores
// 2, one with enemies at 3 and 3 scores 3 and wins. Failure is reported as the zero vector, which
// cannot be mistaken for an escape: cell (0, 0) lies on the border and is not walkable.
engine::Vector3 GridManager::GetBestEscapePosition(engine::Vector3 startPosition,
                                                   const std::vector<engine::Ref<CharacterBaseController>>* enemies,
                                                   int maxMoveDistance) {
    if (!enemies) {
        engine::Log::Error("GetBestEscapePosition: enemies list is null.");
        return engine::Vector3::Zero();
    }
    std::vector<Node*> candidates = GetAccessibleNodes(startPosition, maxMoveDistance, true);

    std::vector<Node*> enemyCells;
    for (auto& ref : *enemies) {
        CharacterBaseController* enemy = ref.get();
        // Allies are no threat to flee from, and an entry without a battle state cannot be judged.
        if (!enemy || !enemy->battleState || enemy->battleState->isAlly) continue;
        BattleCharacter* character = enemy->battleCharacter.get();
        if (!character) continue;
        if (Node* node = GetNodeFromWorldPosition(character->transform().position())) enemyCells.push_back(node);
    }
    // Without this return each candidate would score the largest float and the first would win for
    // no reason.
    if (enemyCells.empty()) {
        engine::Log::Info("GetBestEscapePosition.NoEnemies");
        return engine::Vector3::Zero();
    }

    Node* bestNode = nullptr;
    // Starting below 0 lets the first candidate win even at distance 0.
    float bestDistance = -1;
    for (Node* candidate : candidates) {
        float nearest = std::numeric_limits<float>::max();
        for (Node* enemyCell : enemyCells)
            nearest = std::min(nearest, engine::Vector3::Distance(candidate->worldPosition, enemyCell->worldPosition));
        if (nearest > bestDistance) {
            bestDistance = nearest;
            bestNode = candidate;
        }
    }
    if (!bestNode) {
        engine::Log::Info("GetBestEscapePosition.bestNodeNull");
        return engine::Vector3::Zero();
    }
    return bestNode->worldPosition;
}

std::vector<Node*> GridManager::GetAvailableSurroundingCells(engine::Vector3 targetPosition, bool ignoreDiagonals) {
    // The four straight directions must stay in front: ignoreDiagonals simply stops after them.
    static constexpr std::pair<int, int> kDirections[] = {{-1, 0}, {1, 0}, {0, 1},   {0, -1},
                                                          {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    std::vector<Node*> nodes;
    MainBattleManager* battle = MainBattleManager::Instance();
    // The running battle's grid is asked, not this object's own, so without a battle the list is
    // empty.
    GridManager* battleGrid = battle ? battle->gridManager.get() : nullptr;
    if (!battleGrid) return nodes;
    size_t count = ignoreDiagonals ? 4 : 8;
    for (size_t i = 0; i < count; ++i) {
        auto [dx, dy] = kDirections[i];
        engine::Vector3 position =
            targetPosition + engine::Vector3(static_cast<float>(dx), static_cast<float>(dy), 0) * cellSize;
        // The target's offset position is rounded to a cell, so a target standing slightly off its
        // cell centre still gets the right neighbours.
        Node* node = battleGrid->GetNodeFromWorldPosition(position);
        if (node && battleGrid->IsGridCellWalkable(position)) nodes.push_back(node);
    }
    return nodes;
}

// Finds the place beside the target that lies nearest to the instigator in a straight line, the
// first one on a tie. It is null when all the surrounding cells are blocked or taken.
Node* GridManager::SelectClosestValidNode(engine::Vector3 instigatorPosition, engine::Vector3 targetPosition,
                                          bool ignoreDiagonals) {
    Node* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Node* node : GetAvailableSurroundingCells(targetPosition, ignoreDiagonals)) {
        float distance = engine::Vector3::Distance(node->worldPosition, instigatorPosition);
        if (!closest || distance < best) {
            closest = node;
            best = distance;
        }
    }
    return closest;
}

// A diagonal step counts as one: (2, 2) and (5, 3) are max(3, 1) = 3 apart. This differs from
// GetAccessibleNodes, where the same pair is 4 apart.
int GridManager::GetGridDistanceBetweenTwoNodes(const Node& nodeA, const Node& nodeB) {
    return std::max(std::abs(nodeA.x - nodeB.x), std::abs(nodeA.y - nodeB.y));
}

// Marks what is accessible at this moment, so the range has to be shown with ShowAccessibleCells
// beforehand.
void GridManager::ShowRuneAttackableCells() {
    ForEachCell([](GridCell& cell) {
        if (cell.isAccessible) cell.MarkRedColor();
    });
}

void GridManager::ClearAttackableCells() {
    registeredGameRune.reset();
    registeredGameSpell.reset();
    // The cells are redrawn from isAccessible, so a move range that was marked red turns back to
    // its normal colours instead of vanishing.
    ForEachCell([](GridCell& cell) { cell.ResetCell(); });
}

void GridManager::InvokeAttackableGrid(Node* tappedNode) {
    BattleController* controller = BattleController::Instance();
    // A tap after the result would fire into a finished fight.
    if (controller && controller->isBattleEnd) return;
    // A registered rune goes before a registered spell when both are set.
    if (registeredGameRune && registeredGameRune->id > 0) {
        InvokeRegisteredRuneOnGrid(tappedNode);
    } else if (registeredGameSpell) {
        InvokeRegisteredGameSpellOnGrid(tappedNode);
    }
}

void GridManager::InvokeRegisteredRuneOnGrid(Node* tappedNode) {
    // The copy keeps the rune in hand after ClearAttackableCells has emptied the field.
    std::shared_ptr<const GameItem> rune = registeredGameRune;
    if (!rune) return;
    SpellDatabase* spells = SpellDatabase::Instance();
    std::shared_ptr<const GameSpell> spell = spells ? spells->GetBySpellName(rune->runeSpellName) : nullptr;
    // Every exit below calls this; otherwise the cancel overlay would stay up with nothing left to
    // cancel.
    auto disarm = [] {
        if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) bar->DisableRuneAttackCancelOverlays();
    };
    // An unknown spell name ends the aiming before anything is taken from the bag.
    if (!spell) {
        engine::Log::Info("InvokeRegisteredRuneOnGrid game spell not found! " + rune->runeSpellName);
        ClearAttackableCells();
        disarm();
        return;
    }
    // The unit leaves the bag only now that the rune takes effect; the count the slot showed
    // may be stale, so the bag itself must still hold one.
    PlayerCharacter* character = PlayerCharacter::Instance();
    // A temporary item of quantity 1 that serves twice, to ask the bag for its count and to name
    // what is removed.
    auto unit = std::make_shared<PlayerItem>();
    unit->SetGameItem(rune);
    unit->qty = 1;
    if (!character || character->playerInventory.GetItemQty(*unit) < 1) {
        ClearAttackableCells();
        BackToBaseAttackOutsideIdlePlay();
        disarm();
        return;
    }
    character->playerInventory.RemoveFromInventory(unit);

    BattleEventsManager* events = PlayerEvents();
    // Each affected cell gets the effect and the missile, empty or not, while the attack needs a
    // combatant on it. The loop makes no exception for the player's own cell.
    for (Node* node : GetAffectedNodes(tappedNode, Helper::ConvertListTo2DArray(spell->range))) {
        if (BattleCharacter* target = CharacterOf(GetCharacterOnNode(node)); target && events)
            events->RuneAttack(rune, target);
        ShowEffectOn(*node, spell->shootEffect);
        FlyMissileTo(*node, spell->missileEffect);
    }
    ClearAttackableCells();
    BackToBaseAttackOutsideIdlePlay();
    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) {
        // The count is refreshed after the removal above, so the bar shows what is left.
        bar->SetSpellsExhaust();
        bar->RefreshItemsQty();
    }
    disarm();
}

void GridManager::InvokeRegisteredGameSpellOnGrid(Node* tappedNode) {
    // Kept as a copy for the same reason as the rune: the field is emptied before the method ends.
    std::shared_ptr<const GameSpell> spell = registeredGameSpell;
    BattleEventsManager* events = PlayerEvents();
    BattleCharacter* player = events ? events->battleCharacter.get() : nullptr;
    if (!spell || !player || !player->battleState) return;
    // Too little mana leaves the spell registered and the cells marked, so a later tap can try
    // again once mana is back. Idle play tries a potion silently, without the message.
    if (player->battleState->currentMana < spell->mana) {
        if (MainBattleManager* battle = MainBattleManager::Instance()) battle->TryToUseIdleManaPotion();
        if (!IsIdle()) {
            if (NotificationsController* notifications = NotificationsController::Instance())
                notifications->SetNotification("Not enough mana.", NotificationType::Normal);
        }
        return;
    }
    // Paid once for the cast, however many combatants the pattern covers, and even if it covers
    // none.
    events->DecrementMana(spell->mana);
    // Aimed spells train magic like every other paid spell.
    if (BattleSpellsManager* spells = events->battleSpellsManager.get()) spells->TryToIncrementManaSpentHits(*spell);
    // Other spells pass over the player: a fire spell whose pattern covers the player's cell shows
    // its effect there but does not attack.
    bool reachesThePlayer = spell->group == "healing" || spell->group == "support";
    for (Node* node : GetAffectedNodes(tappedNode, Helper::ConvertListTo2DArray(spell->range))) {
        BattleCharacter* target = CharacterOf(GetCharacterOnNode(node));
        if (target && (reachesThePlayer || !target->battleState || !target->battleState->isPlayer))
            events->GridSpellAttack(spell, target);
        ShowEffectOn(*node, spell->shootEffect);
        FlyMissileTo(*node, spell->missileEffect);
    }
    ClearAttackableCells();
    BackToBaseAttackOutsideIdlePlay();
    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) {
        bar->SetSpellsExhaust();
        bar->DisableRuneAttackCancelOverlays();
    }
}

// The pattern is laid with its middle on the centre node, rows along x and columns along y. For a
// 3 by 3 pattern on (4, 6), entry [0][2] lands on (4 + 0 - 1, 6 + 2 - 1) = (3, 7). Entries other
// than 1 are ignored, and cells off the grid are dropped.
std::vector<Node*> GridManager::GetAffectedNodes(const Node* centerNode, const std::vector<std::vector<int>>& range) {
    std::vector<Node*> nodes;
    if (!centerNode || range.empty()) return nodes;
    int rows = static_cast<int>(range.size());
    int columns = static_cast<int>(range.front().size());
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns && j < static_cast<int>(range[i].size()); ++j) {
            if (range[i][j] != 1) continue;
            // An even size has no middle, so it leans to the lower side: two rows cover the
            // offsets -1 and 0.
            int x = centerNode->x + i - rows / 2;
            int y = centerNode->y + j - columns / 2;
            if (IsInside(x, y) && x < static_cast<int>(grid.size()) && y < static_cast<int>(grid[x].size()))
                nodes.push_back(&grid[x][y]);
        }
    }
    return nodes;
}

// Patterns are stored facing towards lower x, as GetAffectedNodes lays rows along x. Take three
// rows of one column with the mark in row 0, one cell towards lower x: direction (0, 1) moves it
// to [0][2], one cell up in y, and (1, 0) to [2][0], one cell towards higher x. Any direction that
// is not one of the three handled axes returns the pattern unturned.
std::vector<std::vector<int>> GridManager::RotateRange(const std::vector<std::vector<int>>& range,
                                                       engine::Vector2 direction) {
    // Made rectangular first: a later row longer than the first would otherwise land outside
    // the turned pattern.
    std::vector<std::vector<int>> in = Helper::ConvertListTo2DArray(range);
    if (in.empty() || in.front().empty()) return {};
    const int rows = static_cast<int>(in.size());
    const int columns = static_cast<int>(in.front().size());
    if (SameDirection(direction, {0, 1})) {
        // A quarter turn swaps the sides, so the result has as many rows as the pattern had
        // columns.
        std::vector<std::vector<int>> out(columns, std::vector<int>(rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) out[c][rows - 1 - r] = in[r][c];
        return out;
    }
    if (SameDirection(direction, {0, -1})) {
        // The opposite quarter turn: the single mark in row 0 of the example goes to [0][0], one
        // cell down in y.
        std::vector<std::vector<int>> out(columns, std::vector<int>(rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) out[columns - 1 - c][r] = in[r][c];
        return out;
    }
    if (SameDirection(direction, {1, 0})) {
        // A half turn keeps the size and reverses both indices.
        std::vector<std::vector<int>> out(rows, std::vector<int>(columns));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) out[rows - 1 - r][columns - 1 - c] = in[r][c];
        return out;
    }
    return in;
}

// Fires at once, without the aiming fields: it takes no mana, checks none and leaves the
// highlights alone, so the caller has to settle the cost. Hits are dealt through the first player,
// and whoever stands in the turned pattern is attacked, the player included.
void GridManager::CallSpellOnGrid(std::shared_ptr<const GameSpell> gameSpell, Node* centerNode,
                                  engine::Vector2 direction) {
    if (!gameSpell) return;
    BattleEventsManager* events = PlayerEvents();
    // The pattern has to be turned before it is laid on the grid, since GetAffectedNodes knows no
    // direction.
    for (Node* node : GetAffectedNodes(centerNode, Helper::ConvertListTo2DArray(RotateRange(gameSpell->range, direction)))) {
        if (BattleCharacter* target = CharacterOf(GetCharacterOnNode(node)); target && events)
            events->GridSpellAttack(gameSpell, target);
        ShowEffectOn(*node, gameSpell->shootEffect);
    }
}

}  // namespace game
