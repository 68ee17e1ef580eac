#include "app/database_loader_manager.h"
#include "app/game_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/scene_transition.h"
#include "engine/ui/text.h"
#include "model/assets_database.h"
#include "model/charges_system.h"
#include "model/exp_boost_manager.h"
#include "model/expedition_time_boost_manager.h"
#include "model/hp_mana_regen_manager.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/spell_database.h"
#include "ui/translation_manager.h"
#include "ui/ui_sound_manager.h"

namespace game {
namespace {

template <class T>
T* Child(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

}  // namespace

engine::GameObject* GameControllerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GameController", parent);
    auto* controller = root->AddComponent<GameController>();

    controller->databaseLoaderManager = Child<DatabaseLoaderManager>(root, "databaseLoaderManager");
    controller->itemDatabase = Child<ItemDatabase>(root, "itemDatabase");
    controller->assetsDatabase = Child<AssetsDatabase>(root, "assetsDatabase");
    controller->monsterDatabase = Child<MonsterDatabase>(root, "monsterDatabase");
    controller->spellDatabase = Child<SpellDatabase>(root, "spellDatabase");

    auto* translation = TranslationManagerPrefab(root);
    translation->SetName("translationManager");
    controller->translationManager = translation->GetComponent<TranslationManager>();
    auto* sound = UiSoundManagerPrefab(root);
    sound->SetName("uiSoundManager");
    controller->uiSoundManager = sound->GetComponent<UiSoundManager>();

    auto* transition = Child<engine::SceneTransition>(root, "sceneTransition");
    transition->fadeDuration = 0.5f;
    transition->fadeColor = engine::Color::Black();
    controller->sceneTransition = transition;

    controller->hpManaRegenManager = Child<HpManaRegenManager>(root, "hpManaRegenManager");
    controller->expBoostManager = Child<ExpBoostManager>(root, "expBoostManager");
    controller->expeditionTimeBoostManager = Child<ExpeditionTimeBoostManager>(root, "expeditionTimeBoostManager");
    controller->chargesSystem = Child<ChargesSystem>(root, "chargesSystem");

    // Last under the root, so it covers the rest of the start-up object.
    auto* overlay = engine::GameObject::Create("battleSceneLoader", root, false);
    overlay->AddComponent<engine::Image>("battle_loader_bg")->SetColor({0, 0, 0, 1});
    overlay->AddComponent<engine::InputBlocker>();
    engine::GameObject::Create("label", overlay)->AddComponent<engine::Text>("Loading...");
    controller->battleSceneLoader = overlay;
    return root;
}

}  // namespace game
