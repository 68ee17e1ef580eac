#include "app/scenes.h"

#include "app/game_controller.h"
#include "app/loader_scene.h"
#include "engine/core/engine.h"

namespace game {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(GameController::LoaderSceneName, BuildLoaderScene);
    for (const char* name :
         {GameController::AccountLoginSceneName, GameController::AccountManagerSceneName,
          GameController::CreateCharacterSceneName, GameController::MainInterfaceSceneName,
          GameController::MainBattleSceneName, GameController::PartySceneName, GameController::ZanthLifeSceneName}) {
        engine.RegisterScene(name, [] {});
    }
    engine.LoadScene(GameController::LoaderSceneName);
}

}  // namespace game
