/*
 * Assembles the start-up object: the databases and managers become children of one root, and the
 * controller gets a reference to each. It also gives the controller the routine that leaves a
 * battle on resume, and the charge templates to the charges system. The battle loader is built
 * last and stays hidden until something activates it.
 */
#include "app/game_controller_prefab.h"
#include "battle/battle_controller.h"
#include "battle/encounter_manager.h"
#include "model/global_variables.h"
#include "model/player_character.h"
#include "social/multiplayer_client.h"
#include "ui/database_loader_manager.h"
#include "ui/game_controller.h"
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
#include "ui/translate_component.h"
#include "ui/translation_manager.h"
#include "ui/ui_sound_manager.h"

namespace game {
namespace {

// Creates a named child holding one component and returns that component, ready to assign to a
// controller field.
template <class T>
T* Child(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

// A resume in the battle scene: the battle is left as its own leave does it; a party battle
// that has not begun also leaves its room and the party.
void LeavePausedBattle(GameController& controller) {
    EncounterManager* encounters = EncounterManager::Instance();
    // A shared copy, so the encounter stays alive in this function even after ClearEncounter runs
    // below.
    std::shared_ptr<Encounter> encounter = encounters ? encounters->currentEncounter : nullptr;
    // Needs both the battle controller and an encounter. LeaveBattle then takes over the whole
    // exit, and the return keeps the scene load and clean-up below from running as well.
    if (BattleController* battle = BattleController::Instance(); battle && encounter) {
        engine::Detach(battle->LeaveBattle());
        return;
    }
    // Reached when the battle controller or the encounter is missing. With a multiplayer encounter
    // the room and the party are left separately, each only if its owner exists, and neither call
    // is awaited.
    if (encounter && encounter->isMultiplayerBattle) {
        if (auto* client = MultiplayerClient::Instance()) engine::Detach(client->PartyRoomHandler().LeaveRoom());
        if (auto* character = PlayerCharacter::Instance()) engine::Detach(character->LeaveFromParty());
    }
    // The load runs as a routine on the controller, so the encounter and the battle flag are
    // cleared without waiting for the new scene.
    controller.StartRoutine(controller.DelayedLoadScene(GameController::MainInterfaceSceneName));
    if (encounters) encounters->ClearEncounter();
    // A static flag outlives the scene, so changing scenes would not reset it.
    GlobalVariables::isInBattle = false;
}

}  // namespace

namespace {
// The shipped charged items that heal with each charge. The soft boots' action has no item in
// the item file yet, so nothing uses it.
std::vector<ChargesItemTemplate> ShippedChargesTemplates() {
    // Every call creates new action objects, which the returned templates own through shared
    // pointers.
    return {{10006, std::make_shared<AmuletOfHealingChargesAction>()},
            {10002, std::make_shared<LifeRingChargesAction>()},
            {10003, std::make_shared<RingOfHealingAction>()},
            {10001, std::make_shared<EnergyRingChargesAction>()}};
}
}  // namespace

engine::GameObject* GameControllerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GameController", parent);
    auto* controller = root->AddComponent<GameController>();
    // Stored as a callback that receives the controller, so the resume path can reach the battle
    // and party code from here.
    controller->leavePausedBattle = LeavePausedBattle;

    controller->databaseLoaderManager = Child<DatabaseLoaderManager>(root, "databaseLoaderManager");
    controller->itemDatabase = Child<ItemDatabase>(root, "itemDatabase");
    controller->assetsDatabase = Child<AssetsDatabase>(root, "assetsDatabase");
    controller->monsterDatabase = Child<MonsterDatabase>(root, "monsterDatabase");
    controller->spellDatabase = Child<SpellDatabase>(root, "spellDatabase");

    auto* translation = TranslationManagerPrefab(root);
    // Prefabs choose their own object names; renaming gives these children the same naming as
    // those made by Child.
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
    // The templates go in after the component exists, replacing whatever list it started with.
    controller->chargesSystem->_templates = ShippedChargesTemplates();

    // Last under the root, so it covers the rest of the start-up object.
    auto* overlay = engine::GameObject::Create("battleSceneLoader", root, false);
    // Black with an alpha of 1, so nothing behind the loader shows through.
    overlay->AddComponent<engine::Image>("battle_loader_bg")->SetColor({0, 0, 0, 1});
    // Keeps input from reaching what lies under the overlay while it is active.
    overlay->AddComponent<engine::InputBlocker>();
    AddTranslatedText(engine::GameObject::Create("label", overlay), "Loading...");
    controller->battleSceneLoader = overlay;
    return root;
}

}  // namespace game
