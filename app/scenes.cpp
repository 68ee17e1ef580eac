/*
 * Ties the scene names to the functions that build them and starts the first scene. The feedback
 * and regeneration hooks are installed before any scene is registered or loaded, so they are in
 * place when the first builder runs. The main program calls this once, after the start-up settings
 * and the run's seed are set.
 */
#include "app/scenes.h"

#include "app/account_login_manager.h"
#include "app/account_screen_parts.h"
#include "app/account_manager.h"
#include "app/battle_regeneration.h"
#include "app/character_create_controller.h"
#include "app/interface_feedback.h"
#include "ui/game_controller.h"
#include "app/loader_scene.h"
#include "app/main_interface_controller.h"
#include "app/zanth_life_scene.h"
#include "battle/main_battle_scene.h"
#include "engine/core/engine.h"
#include "social/party_view_controller.h"

namespace game {

void RegisterScenes(engine::Engine& engine) {
    InstallInterfaceFeedback();
    InstallBattleRegeneration();
    engine.RegisterScene(GameController::LoaderSceneName, BuildLoaderScene);
    engine.RegisterScene(GameController::AccountLoginSceneName, BuildAccountLoginScene);
    engine.RegisterScene(GameController::AccountManagerSceneName, BuildAccountManagerScene);
    engine.RegisterScene(GameController::CreateCharacterSceneName, BuildCreateCharacterScene);
    engine.RegisterScene(GameController::MainInterfaceSceneName, BuildMainInterfaceScene);
    // The battle and the lobby toast and ask like every other screen: each gets the
    // notifications and the popup hub over it.
    engine.RegisterScene(GameController::MainBattleSceneName, [] {
        // The battle is built first, so that the screen scene's canvas comes after it. The empty
        // callback adds no content of its own to that canvas.
        BuildMainBattleScene();
        BuildScreenScene([](engine::GameObject*) {});
    });
    engine.RegisterScene(GameController::PartySceneName,
                         [] { BuildScreenScene([](engine::GameObject* canvas) { PartyViewControllerPrefab(canvas); }); });
    engine.RegisterScene(GameController::ZanthLifeSceneName, BuildZanthLifeScene);
    // Comes last, when every name a scene may switch to is already registered.
    engine.LoadScene(GameController::LoaderSceneName);
}

}  // namespace game
