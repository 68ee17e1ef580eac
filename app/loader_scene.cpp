#include "app/loader_scene.h"

#include "app/connection_check_pane.h"
#include "app/game_controller_prefab.h"
#include "ui/game_controller.h"
#include "app/game_loader_controller.h"
#include "battle/encounter_manager.h"
#include "social/mini_chat_widgets_manager.h"
#include "social/multiplayer_client.h"
#include "ui/notifications_controller.h"
#include "app/popup_controller_prefab.h"
#include "ui/popup_controller.h"

namespace game {

void BuildLoaderScene() {
    auto* startup = GameControllerPrefab(nullptr);
    auto* controller = startup->GetComponent<GameController>();

    // Managers every later scene reaches; the loader scene is their only home.
    auto* managers = engine::GameObject::Create("Managers");
    engine::GameObject::Create("EncounterManager", managers)->AddComponent<EncounterManager>();
    engine::GameObject::Create("MultiplayerClient", managers)->AddComponent<MultiplayerClient>();
    // Here so that it has started before any mini chat is enabled.
    managers->AddComponent<MiniChatWidgetsManager>();
    engine::DontDestroyOnLoad(managers);

    auto* canvas = engine::GameObject::Create("Canvas");
    auto* loader = GameLoaderControllerPrefab(canvas);
    loader->SetName("gameLoaderController");
    controller->gameLoaderController = loader->GetComponent<GameLoaderController>();

    // After the loader view: the panes and popups cover it.
    NotificationsWithConnectionCheckPrefab(canvas);
    PopupControllerPrefab(canvas);
}

}  // namespace game
