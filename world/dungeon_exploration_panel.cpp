/*
 * Builds the exploration panel with its board and buttons and passes the work of the run on to the
 * grid. Opening and refreshing go straight to the grid, while closing and cancelling are decided
 * here from the player's record and the search state of the tiles. The prefab function wires all
 * parts once at creation, and its listeners check their references when tapped, so a tap that
 * outlives the panel does nothing.
 */
#include "world/dungeon_exploration_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "ui/build_panel.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "world/battle_button_auto_dungeon_exploration.h"
#include "world/dungeon_exploration_grid.h"
#include "world/dungeon_exploration_row.h"
#include "world/dungeon_exploration_tile.h"
#include "world/expedition_preview_panel.h"

#include <utility>

namespace game {

namespace {

constexpr int BoardRows = 6;
// Generated paths start in column 1, so the first row needs at least two tiles.
constexpr int BoardColumns = 4;
// Spacing of the tiles on the board, in interface units.
constexpr float TileSpacing = 160;

}  // namespace

// The grid lays out the run before the panel opens, so the board is already filled when it
// appears.
void DungeonExplorationPanel::SetInfo(std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate) {
    if (auto* grid = dungeonExplorationGrid.get()) grid->Init(std::move(groupTemplate));
    Open();
}

void DungeonExplorationPanel::Refresh() {
    if (auto* grid = dungeonExplorationGrid.get()) grid->Refresh();
}

void DungeonExplorationPanel::HandleCancelDungeonExploration() {
    auto* hub = PopupController::Instance();
    if (!hub) return;
    // The answer may come after the panel is gone, so the callback holds a reference and checks it
    // instead of using this directly.
    engine::Ref<DungeonExplorationPanel> self(this);
    hub->Confirm(std::string(CancelQuestion), [self] {
        auto* registry = UiController::Instance();
        if (auto* preview = registry ? registry->expeditionPreviewPanel.get() : nullptr) preview->Close();
        // Reset comes before this panel's Close, because Close reads the record and can refuse
        // while the run is active.
        if (auto* character = PlayerCharacter::Instance()) character->dungeonExplore.Reset();
        if (auto* panel = self.get(); panel && panel->gameObject()->activeSelf()) panel->Close();
    });
}

// Looks through every tile of the board, not just the current one, and the first one still
// searching keeps the panel open with a message. Without an active run or a grid the panel closes
// directly.
void DungeonExplorationPanel::Close() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    auto* grid = dungeonExplorationGrid.get();
    if (character && character->dungeonExplore.isActive && grid) {
        for (const auto& rowRef : grid->Rows()) {
            auto* row = rowRef.get();
            if (!row) continue;
            for (const auto& tileRef : row->Tiles()) {
                if (auto* tile = tileRef.get(); tile && tile->isSearchingMonster) {
                    player_feedback::Toast(DungeonExplorationTile::ExploringText, NotificationType::Error);
                    return;
                }
            }
        }
    }
    UiPanel::Close();
}

DungeonExplorationPanel* DungeonExplorationPanelPrefab(engine::GameObject* parent, const std::string& name) {
    auto* panel = BuildPanel<DungeonExplorationPanel>(parent, name);
    auto* root = panel->gameObject();
    auto* gridObject = engine::GameObject::Create("dungeonExplorationGrid", root);
    auto* grid = gridObject->AddComponent<DungeonExplorationGrid>();
    panel->dungeonExplorationGrid = grid;
    // The lines lie under the tiles.
    grid->lineParent = engine::GameObject::Create("lineParent", gridObject);
    grid->lineTemplate = DungeonExplorationLinePrefab;
    // The order of insertion matters: a path cell is a pair of indexes, first into the grid's rows
    // and then into the row's tiles. Rows go downwards and tiles to the right, so the tile in row
    // 2, column 3 lies at (480, -320) from the grid.
    for (int r = 0; r < BoardRows; ++r) {
        auto* rowObject = engine::GameObject::Create("rows" + std::to_string(r), gridObject);
        rowObject->transform().localPosition = {0, -TileSpacing * static_cast<float>(r)};
        auto* row = rowObject->AddComponent<DungeonExplorationRow>();
        for (int c = 0; c < BoardColumns; ++c) {
            auto* tile = DungeonExplorationTilePrefab(rowObject, "tiles" + std::to_string(c));
            tile->gameObject()->transform().localPosition = {TileSpacing * static_cast<float>(c), 0};
            row->tiles.emplace_back(tile);
        }
        grid->rows.emplace_back(row);
    }
    engine::Ref<DungeonExplorationGrid> board(grid);
    // Makes one action button that calls the given grid method. EnableValidActionButtons later
    // decides which of the three are shown for the current step.
    auto button = [gridObject, board](const char* name, void (DungeonExplorationGrid::*op)()) {
        auto* object = engine::GameObject::Create(name, gridObject, false);
        object->AddComponent<engine::Button>()->onClick.AddListener([board, op] {
            if (auto* g = board.get()) (g->*op)();
        });
        return object;
    };
    grid->battleButton = button("battleButton", &DungeonExplorationGrid::HandleBattle);
    grid->infoButton = button("infoButton", &DungeonExplorationGrid::HandleInfo);
    grid->claimButton = button("claimButton", &DungeonExplorationGrid::HandleClaim);
    grid->autoButton = BattleButtonAutoDungeonExplorationPrefab(root);
    engine::Ref<DungeonExplorationPanel> self(panel);
    engine::GameObject::Create("HandleCancelDungeonExploration", root)
        ->AddComponent<engine::Button>()
        ->onClick.AddListener([self] {
            if (auto* p = self.get()) p->HandleCancelDungeonExploration();
        });
    return panel;
}

}  // namespace game
