/*
 * Assembles the battle scene by creating objects under their parents, giving them components and
 * pointing those components at one another. CharacterParts holds what the player and the enemies
 * share, and the two character prefabs add what differs. BuildMainBattleScene sets up the battle
 * controller first, then the managers that refer to it, then the grid, and after that the player,
 * whose movement needs the grid. Cells and enemies are handed over as prefab functions instead of
 * finished objects. A link can be set once both its ends exist, so the order of the steps matters.
 */
#include "battle/main_battle_scene.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_ai_players_manager.h"
#include "battle/battle_bar_prefab.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_base_effects_manager.h"
#include "battle/battle_board_view.h"
#include "battle/battle_brain_manager.h"
#include "battle/battle_button_auto_base_attack.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_hud_prefab.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_projectile_manager.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/battle_spells_manager.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses_widget.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/character_movement.h"
#include "battle/character_ui_controller.h"
#include "battle/enemy_ai.h"
#include "battle/grid_cell.h"
#include "battle/grid_manager.h"
#include "battle/hit_label.h"
#include "battle/idle_battle_manager.h"
#include "battle/idle_battle_widget.h"
#include "battle/iso_grid_tile_sprite_randomizer.h"
#include "battle/main_battle_manager.h"
#include "battle/pathfinding.h"
#include "battle/popup_battle_result_prefab.h"
#include "battle/turn_battle_manager.h"
#include "engine/input/camera.h"
#include "engine/rig/character_rig.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "model/editor_content.h"
#include "social/battle_multiplayer_manager.h"
#include "social/multiplayer_turn_battle_manager.h"
#include "ui/base_character_avatar.h"
#include "ui/object_pool.h"
#include "ui/slider_timer_widget.h"
#include "world/gold_sack_active_prop.h"
#include "world/heal_rock_active_prop.h"
#include "world/paralyze_rock.h"

#include <string>

namespace game {

namespace {

using engine::GameObject;

// The counts also decide the sprite names: 3 obstacles ask for obstacle_0 to obstacle_2, so
// raising a count needs a sprite with the next number.
constexpr int kObstacleVariants = 3;
constexpr int kDecorationVariants = 2;
constexpr int kBackgroundTiles = 4;

// What every character object carries: the hub, its movement, animator, attack reach, overhead
// interface and battle character with its events, brain and status icons.
CharacterBaseController* CharacterParts(GameObject* object) {
    auto* hub = object->AddComponent<CharacterBaseController>();
    auto* battleCharacter = object->AddComponent<BattleCharacter>();
    auto* movement = object->AddComponent<CharacterMovement>();
    auto* animator = object->AddComponent<CharacterAnimator>();
    auto* attack = object->AddComponent<CharacterAttackController>();
    auto* ui = object->AddComponent<CharacterUiController>();
    hub->battleCharacter = battleCharacter;
    hub->characterMovement = movement;
    hub->characterAnimator = animator;
    hub->characterAttackController = attack;
    hub->characterUiController = ui;
    // The links run both ways: the hub finds its parts, and these parts find their neighbours
    // through the hub. A new part that needs its neighbours wants both lines.
    movement->characterBaseController = hub;
    animator->characterBaseController = hub;
    attack->characterBaseController = hub;
    battleCharacter->characterBaseController = hub;

    auto* events = object->AddComponent<BattleEventsManager>();
    auto* brain = object->AddComponent<BattleBrainManager>();
    // Spells and events point at each other, so both must exist before either link is set. The
    // battle character gets events and brain directly and reaches the spells through events.
    auto* spells = object->AddComponent<BattleSpellsManager>();
    spells->battleEventsManager = events;
    events->battleSpellsManager = spells;
    brain->battleCharacter = battleCharacter;
    battleCharacter->battleEventsManager = events;
    battleCharacter->battleBrainManager = brain;

    // Name, health bar, status icons and hit labels share this one parent, so the overhead
    // interface can be handled as a whole through canvasObject.
    auto* canvas = GameObject::Create("canvasObject", object);
    ui->canvasObject = canvas;
    ui->nameText = GameObject::Create("nameText", canvas)->AddComponent<engine::Text>();
    ui->healthBar = GameObject::Create("healthBar", canvas)->AddComponent<engine::ProgressBar>();
    battleCharacter->battleStatusesWidget = BattleStatusesWidgetPrefab(canvas);
    auto* labels = GameObject::Create("hitLabelObjectPool", canvas)->AddComponent<ObjectPool>();
    labels->initialSize = 2;
    labels->templateObject = HitLabelPrefab;
    ui->hitLabelObjectPool = labels;
    return hub;
}

GridManager* BuildGrid(GameObject* root) {
    auto* object = GameObject::Create("gridManager", root);
    auto* grid = object->AddComponent<GridManager>();
    auto* pathfinding = object->AddComponent<Pathfinding>();
    // FindPath gives no path while this link is unset, so the grid and its search are joined
    // before the grid is handed out.
    pathfinding->gridManager = grid;
    grid->pathfinding = pathfinding;
    grid->gridParent = GameObject::Create("gridParent", object);
    grid->cellTemplate = BattleCellPrefab;
    grid->gridBackgroundMapData = {{"cave", "background_cave"},
                                   {"forest", "background_forest"},
                                   {"castle", "background_castle"}};
    auto* tiles = GameObject::Create("isoGridTileSpriteRandomizer", object);
    auto* randomizer = tiles->AddComponent<IsoGridTileSpriteRandomizer>();
    for (int i = 0; i < kBackgroundTiles; ++i)
        randomizer->spriteRenderers.push_back(
            GameObject::Create("tile" + std::to_string(i), tiles)->AddComponent<engine::SpriteRenderer>());
    grid->isoGridTileSpriteRandomizer = randomizer;
    return grid;
}

// One hidden pick-up prop of kind T under the cell.
template <class T>
GameObject* PropVariant(GameObject* cellObject, GridCell* cell, const char* name, const char* sprite) {
    // T has to be a component with a gridCell field, which is the prop's way back to its cell. The
    // prop is returned still inactive.
    auto* prop = GameObject::Create(name, cellObject, false);
    prop->AddComponent<engine::SpriteRenderer>(sprite);
    prop->AddComponent<T>()->gridCell = cell;
    return prop;
}

}  // namespace

// Builds a cell with the variants it may show as inactive children, so that a look can be chosen
// later by activating a child and not by building one. The grid receives this function as its
// cellTemplate.
GameObject* BattleCellPrefab(GameObject* parent) {
    auto* object = GameObject::Create("gridCell", parent);
    auto* cell = object->AddComponent<GridCell>();
    cell->spriteRenderer = GameObject::Create("spriteRenderer", object, false)->AddComponent<engine::SpriteRenderer>();
    cell->walkSprite = "cell_walk";
    cell->lockSprite = "cell_lock";
    cell->transparentSprite = "cell_transparent";
    for (int i = 0; i < kObstacleVariants; ++i) {
        // The object's name has no underscore but the sprite's has: i = 1 gives the object
        // obstacle1 with the sprite obstacle_1, kept at index 1 of obstacleObjects.
        auto* obstacle = GameObject::Create("obstacle" + std::to_string(i), object, false);
        obstacle->AddComponent<engine::SortingGroup>();
        obstacle->AddComponent<engine::SpriteRenderer>("obstacle_" + std::to_string(i));
        cell->obstacleObjects.push_back(obstacle);
    }
    for (int i = 0; i < kDecorationVariants; ++i) {
        auto* decoration = GameObject::Create("decoration" + std::to_string(i), object, false);
        decoration->AddComponent<engine::SpriteRenderer>("decoration_" + std::to_string(i));
        cell->decorationObjects.push_back(decoration);
    }
    // The order fixes the list positions: 0 is the gold sack, 1 the heal rock, 2 the paralyze
    // rock. Putting a new prop in between would shift those after it.
    cell->activePropsObjects.push_back(PropVariant<GoldSackActiveProp>(object, cell, "goldSackActiveProp", "prop_gold_sack"));
    cell->activePropsObjects.push_back(PropVariant<HealRockActiveProp>(object, cell, "healRockActiveProp", "prop_heal_rock"));
    cell->activePropsObjects.push_back(PropVariant<ParalyzeRock>(object, cell, "paralyzeRock", "prop_paralyze_rock"));
    return object;
}

// Adds an EnemyAi to the shared parts and links it both ways with the hub. Neither isPlayer nor an
// avatar is set here, unlike for the player's object.
GameObject* EnemyCharacterPrefab(GameObject* parent) {
    auto* object = GameObject::Create("enemy", parent, false);
    CharacterBaseController* hub = CharacterParts(object);
    auto* ai = object->AddComponent<EnemyAi>();
    ai->characterBaseController = hub;
    hub->enemyAi = ai;
    return object;
}

// A null collection is passed on to the avatar prefab as it is. The shared parts come first,
// because the hub they return receives both the isPlayer mark and the avatar.
GameObject* PlayerCharacterPrefab(GameObject* parent, std::shared_ptr<const engine::SpriteCollection> collection) {
    auto* object = GameObject::Create("player", parent, false);
    CharacterBaseController* hub = CharacterParts(object);
    hub->characterMovement->isPlayer = true;
    GameObject* figure = BaseCharacterAvatarPrefab(object, std::move(collection));
    hub->baseCharacterAvatar = figure->GetComponent<BaseCharacterAvatar>();
    return object;
}

void BuildMainBattleScene() {
    auto* camera = GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    // Over the rows the fight begins on: the player's spawn to the enemies'.
    camera->transform().SetPosition(engine::Vector3(4.5f, 6.0f, -10.0f));

    auto* controllerObject = GameObject::Create("battleController");
    // battleUiController has to be set before the bar widget, the HUD and the result popup are
    // built, since they are stored in it or receive it as an argument.
    auto* controller = controllerObject->AddComponent<BattleController>();
    controller->battleStateController = controllerObject->AddComponent<BattleStateController>();
    controller->battleUiController = controllerObject->AddComponent<BattleUiController>();
    controller->battleSpellEffectsManager = BattleSpellEffectsManager::Build(controllerObject);
    controller->battleStatusManager = controllerObject->AddComponent<BattleStatusManager>();
    controller->battleProjectileManager = BattleProjectileManager::Build(controllerObject);
    controller->battleBaseEffectsManager = BattleBaseEffectsManager::Build(controllerObject);
    controller->battleUiController->battleBarWidget = BattleBarWidgetPrefab(controllerObject, BattleBarViewType::InBattle);
    BattleHudPrefab(controllerObject, controller->battleUiController.get());
    controller->battleUiController->popupBattleResult = PopupBattleResultPrefab(controllerObject);
    BattleButtonAutoBaseAttackPrefab(controllerObject);

    auto* root = GameObject::Create("MainBattleManager");
    auto* battle = root->AddComponent<MainBattleManager>();
    battle->battleController = controller;
    battle->autoBattleManager = root->AddComponent<AutoBattleManager>();
    // This button is built under the controller's object but works with the AutoBattleManager on
    // the root, so it comes after that manager and the two are linked both ways.
    BattleMultiActionButton* multiAction = BattleMultiActionButtonPrefab(controllerObject);
    multiAction->autoBattleManager = battle->autoBattleManager;
    battle->autoBattleManager->battleMultiActionButton = multiAction;
    battle->turnBattleManager = root->AddComponent<TurnBattleManager>();
    GameObject* countdown = SliderTimerWidgetPrefab(root);
    countdown->SetName("sliderTimerWidget");
    battle->turnBattleManager->sliderTimerWidget = countdown->GetComponent<SliderTimerWidget>();
    battle->multiplayerTurnBattleManager = root->AddComponent<MultiplayerTurnBattleManager>();
    battle->battleAiPlayersManager = root->AddComponent<BattleAiPlayersManager>();
    battle->battleMultiplayerManager = root->AddComponent<BattleMultiplayerManager>();
    battle->idleBattleManager = root->AddComponent<IdleBattleManager>();
    // One grid serves the scene: the same pointer goes to the battle manager here and to the
    // player's movement below.
    GridManager* grid = BuildGrid(root);
    battle->gridManager = grid;
    // Storing the function builds no enemy yet; enemiesParent is an empty object ready to hold
    // them.
    battle->enemyTemplate = EnemyCharacterPrefab;
    battle->enemiesParent = GameObject::Create("enemiesParent", root);

    // Current may give null. The player is then built with a null sprite collection, and the rest
    // of the scene is set up as usual.
    auto content = EditorContent::Current();
    GameObject* player =
        PlayerCharacterPrefab(GameObject::Create("players", root), content ? content->characterRigSprites.ToSpriteCollection() : nullptr);
    auto* hub = player->GetComponent<CharacterBaseController>();
    // The player prefab knows no grid, so the movement component gets it here, after BuildGrid.
    hub->characterMovement->gridManager = grid;
    battle->players = {hub};

    GameObject::Create("battleBoard")->AddComponent<BattleBoardView>();
}

}  // namespace game
