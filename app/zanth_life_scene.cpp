/*
 * Builds the scene of the shared map: camera, manager, grid, fixed objects, stalls, hunting board,
 * character spawner and interface. ZanthLifeManager is the hub that holds the grid, stalls, UI
 * manager and spawner, while the grid collects the aligners and cell actions of what stands on it,
 * so it is built before the objects. The interface reuses the main bottom bar under a smaller
 * UiController and comes last, as it writes into both the manager and the UI manager.
 */
#include "app/zanth_life_scene.h"

#include "app/account_screen_parts.h"
#include "app/ui_bottom_bar.h"
#include "battle/character_camera_follow.h"
#include "battle/grid_manager.h"
#include "battle/iso_grid_tile_sprite_randomizer.h"
#include "battle/main_battle_scene.h"
#include "battle/pathfinding.h"
#include "engine/input/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "model/editor_content.h"
#include "social/heart_of_zanth.h"
#include "social/zanth_life_character_prefab.h"
#include "social/zanth_life_manager.h"
#include "social/zanth_life_map_object.h"
#include "social/zanth_life_object_to_grid_alligner.h"
#include "social/zanth_life_on_grid_cell_action.h"
#include "social/zanth_life_player_store.h"
#include "social/zanth_life_spawner_manager.h"
#include "social/zanth_life_ui_manager.h"
#include "ui/build_panel.h"
#include "ui/translate_component.h"
#include "ui/ui_controller.h"
#include "world/hunting_tasks_panel.h"

#include <string>

namespace game {

namespace {

using engine::GameObject;

// The cells placed below keep within this size: their highest x is 8 and their highest y is 13.
constexpr int kMapWidth = 10;
constexpr int kMapHeight = 16;
constexpr int kBackgroundTiles = 4;
constexpr GridPosition kHeartCell{7, 4};
// The length of this array sets the number of stalls, and an entry's index becomes part of its
// stall's name.
constexpr GridPosition kStallCells[] = {{1, 13}, {4, 13}, {7, 13}};
constexpr GridPosition kHuntingBoardCell{8, 10};
// The player stops in front of the board to read it.
constexpr GridPosition kHuntingBoardActionCell{8, 9};

GridManager* BuildLifeGrid(GameObject* root) {
    auto* object = GameObject::Create("gridManager", root);
    auto* grid = object->AddComponent<GridManager>();
    grid->isZanthLife = true;
    grid->width = kMapWidth;
    grid->height = kMapHeight;
    auto* pathfinding = object->AddComponent<Pathfinding>();
    // Grid and pathfinding refer to each other, so both links have to be set.
    pathfinding->gridManager = grid;
    grid->pathfinding = pathfinding;
    grid->gridParent = GameObject::Create("gridParent", object);
    grid->cellTemplate = BattleCellPrefab;
    grid->gridBackgroundMapData = {{"castle", "background_castle"}};
    auto* tiles = GameObject::Create("isoGridTileSpriteRandomizer", object);
    auto* randomizer = tiles->AddComponent<IsoGridTileSpriteRandomizer>();
    for (int i = 0; i < kBackgroundTiles; ++i)
        randomizer->spriteRenderers.push_back(
            GameObject::Create("tile" + std::to_string(i), tiles)->AddComponent<engine::SpriteRenderer>());
    grid->isoGridTileSpriteRandomizer = randomizer;
    return grid;
}

// A fixed object of the map on its cell, drawn in depth order.
GameObject* MapObject(GameObject* parent, GridManager* grid, const std::string& name, GridPosition cell,
                      const std::string& sprite) {
    auto* object = GameObject::Create(name, parent);
    // The cell is used twice: as the starting position, where (7, 4) becomes (7, 4, 0), and in the
    // aligner, which is also entered in the grid's list so that the grid can reach the object.
    object->transform().SetPosition(engine::Vector3(static_cast<float>(cell.x), static_cast<float>(cell.y), 0));
    auto* aligner = object->AddComponent<ZanthLifeObjectToGridAlligner>();
    aligner->position = cell;
    grid->zanthLifeObjectToGridAlligners.emplace_back(aligner);
    object->AddComponent<ZanthLifeMapObject>()->sg = object->AddComponent<engine::SortingGroup>();
    object->AddComponent<engine::SpriteRenderer>(sprite);
    return object;
}

// Extends a map object with the store, its name label and a click that runs the store's action.
// Index 1 gives "playerStore1" on cell (4, 13).
ZanthLifePlayerStore* Stall(GameObject* parent, GridManager* grid, int index, GridPosition cell) {
    auto* object = MapObject(parent, grid, "playerStore" + std::to_string(index), cell, "player_store");
    auto* store = object->AddComponent<ZanthLifePlayerStore>();
    // No stall has a store yet: each shows as empty.
    store->playerNameText = AddTranslatedText(GameObject::Create("playerNameText", object), "Empty");
    engine::Ref<ZanthLifePlayerStore> self(store);
    object->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* s = self.get()) s->HandleAction();
    });
    return store;
}

// The interface on the map: the bottom bar with only its leave button, the hunting tasks panel
// the board opens, and the action button of a pending cell action.
void BuildLifeInterface(GameObject* canvas, ZanthLifeManager* map, ZanthLifeUiManager* uiManager) {
    auto* ui = GameObject::Create("ui", canvas, false);
    map->ui = ui;
    auto* registryObject = GameObject::Create("UiController", ui);
    // This registry gets only bottomBar and huntingTasksPanel here; the bottom bar's handlers take
    // an unset panel field as nothing to open.
    auto* registry = registryObject->AddComponent<UiController>();
    GameObject* bar = UiBottomBarPrefab(registryObject);
    bar->SetName("bottomBar");
    // A search with rfind at position 0 is a prefix test. HandleOpenInventory is switched off and
    // HandleLeaveZanthLife on, while the quest slider and the badges don't match and keep the
    // state UiBottomBar gives them. A new bar button needs a name starting with "Handle" to be
    // hidden here.
    for (const auto& button : bar->children())
        if (button->name().rfind("Handle", 0) == 0) button->SetActive(button->name() == "HandleLeaveZanthLife");
    // The prefab makes the bar hidden, so it is switched on here, once its buttons are sorted out.
    bar->SetActive(true);
    registry->bottomBar = bar->GetComponent<UiBottomBar>();
    registry->huntingTasksPanel = BuildPanel<HuntingTasksPanel>(registryObject, "huntingTasksPanel");
    BuildHuntingTasksPanelParts(registry->huntingTasksPanel.get());

    auto* action = GameObject::Create("HandleActionButtonTap", ui, false);
    engine::Ref<ZanthLifeUiManager> self(uiManager);
    action->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* m = self.get()) m->HandleActionButtonTap();
    });
    uiManager->actionButton = action;
}

}  // namespace

void BuildZanthLifeScene() {
    auto* camera = GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition(engine::Vector3(4.0f, 3.5f, -10.0f));
    auto* follow = camera->AddComponent<CharacterCameraFollow>();

    auto* root = GameObject::Create("ZanthLifeManager");
    auto* map = root->AddComponent<ZanthLifeManager>();
    GridManager* grid = BuildLifeGrid(root);
    map->gridManager = grid;

    auto* objects = GameObject::Create("mapObjects", root);
    MapObject(objects, grid, "heartOfZanth", kHeartCell, "heart_of_zanth")->AddComponent<HeartOfZanth>();
    for (int i = 0; i < static_cast<int>(std::size(kStallCells)); ++i)
        map->stores.emplace_back(Stall(objects, grid, i, kStallCells[static_cast<size_t>(i)]));
    MapObject(objects, grid, "huntingBoard", kHuntingBoardCell, "hunting_board");

    auto* uiManager = GameObject::Create("uiManager", root)->AddComponent<ZanthLifeUiManager>();
    map->uiManager = uiManager;
    // This object has no sprite and no aligner: it is a cell, (8, 9) next to the board's (8, 10),
    // with a callback. Its entry in the grid's list below is what ties it to the map.
    auto* boardAction = GameObject::Create("huntingBoardAction", objects)->AddComponent<ZanthLifeOnGridCellAction>();
    boardAction->position = kHuntingBoardActionCell;
    engine::Ref<ZanthLifeUiManager> buttons(uiManager);
    boardAction->onActionTriggered = [buttons] {
        if (auto* m = buttons.get()) m->OpenHuntingTask();
    };
    grid->zanthLifeOnGridCellActions.emplace_back(boardAction);

    auto* spawner = GameObject::Create("spawnerManager", root)->AddComponent<ZanthLifeSpawnerManager>();
    auto content = EditorContent::Current();
    // Without loaded content the collection is null, and the template below still passes it on.
    auto collection = content ? content->characterRigSprites.ToSpriteCollection() : nullptr;
    // The lambda keeps the collection made above, so spawning a character doesn't build it again.
    spawner->characterTemplate = [collection](GameObject* parent) { return ZanthLifeCharacterPrefab(parent, collection); };
    spawner->playersParent = GameObject::Create("players", root);
    spawner->characterCameraFollow = follow;
    map->spawnerManager = spawner;

    // BuildScreenScene supplies the canvas. Both managers have to exist by now, since
    // BuildLifeInterface sets the manager's ui field and the UI manager's actionButton.
    BuildScreenScene([map, uiManager](GameObject* canvas) { BuildLifeInterface(canvas, map, uiManager); });
}

}  // namespace game
