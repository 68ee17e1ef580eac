#include "app/loader_scene.h"

#include "app/connection_check_pane.h"
#include "app/game_controller_prefab.h"
#include "ui/game_controller.h"
#include "app/game_loader_controller.h"
#include "app/monster_model_prefabs.h"
#include "battle/encounter_manager.h"
#include "model/asset_key_map.h"
#include "model/editor_content.h"
#include "economy/crafting_database.h"
#include "world/hunting_task_database.h"
#include "economy/crafting_manager.h"
#include "social/mini_chat_widgets_manager.h"
#include "social/multiplayer_client.h"
#include "ui/notifications_controller.h"
#include "app/popup_controller_prefab.h"
#include "ui/popup_controller.h"
#include "world/swipe_world_database.h"

namespace game {

void BuildLoaderScene() {
    auto* startup = GameControllerPrefab(nullptr);
    auto* controller = startup->GetComponent<GameController>();

    // Managers every later scene reaches; the loader scene is their only home.
    auto* managers = engine::GameObject::Create("Managers");
    engine::GameObject::Create("EncounterManager", managers)->AddComponent<EncounterManager>();
    engine::GameObject::Create("MultiplayerClient", managers)->AddComponent<MultiplayerClient>();
    engine::GameObject::Create("AssetKeyMap", managers)->AddComponent<AssetKeyMap>();
    // The models the key map names, for every later scene that creates one.
    RegisterMonsterModelPrefabs(*EditorContent::Current());
    engine::GameObject::Create("CraftingDatabase", managers)->AddComponent<CraftingDatabase>();
    engine::GameObject::Create("HuntingTaskDatabase", managers)->AddComponent<HuntingTaskDatabase>();
    engine::GameObject::Create("CraftingManager", managers)->AddComponent<CraftingManager>();
    // Here so that it has started before any mini chat is enabled.
    managers->AddComponent<MiniChatWidgetsManager>();
    engine::DontDestroyOnLoad(managers);
    // The world's locations; the database keeps itself across scene loads.
    engine::GameObject::Create("SwipeWorldDatabase")->AddComponent<SwipeWorldDatabase>();

    auto* canvas = engine::GameObject::Create("Canvas");
    auto* loader = GameLoaderControllerPrefab(canvas);
    loader->SetName("gameLoaderController");
    controller->gameLoaderController = loader->GetComponent<GameLoaderController>();

    // After the loader view: the panes and popups cover it.
    NotificationsWithConnectionCheckPrefab(canvas);
    PopupControllerPrefab(canvas);
}

}  // namespace game
