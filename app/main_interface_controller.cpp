/*
 * Brings the run's state into line with a newly started main interface, switches between the world
 * pager and the city, and starts fights. BuildMainInterfaceScene creates the registry first, then
 * the controller that refers to it, and wires the buttons to the controller's handlers. On start
 * the controller does what needs no character, and after that restores the dungeon panel and the
 * last location and launches the background requests. The PvP fight goes from
 * BuildOpponentsRequest through the guild repository to the EncounterManager, which also receives
 * the slime fight.
 */
#include "app/main_interface_controller.h"

#include <memory>
#include <string>
#include <vector>

#include "app/account_screen_parts.h"
#include "app/city_badge_widget.h"
#include "app/economy_city_badges.h"
#include "app/task_city_badges.h"
#include "engine/ui/button.h"
#include "model/editor_content.h"
#include "model/charges_system.h"
#include "ui/game_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "economy/crafting_recipe_database.h"
#include "model/global_variables.h"
#include "engine/ui/text.h"
#include "model/base_formulas.h"
#include "model/enum_text.h"
#include "model/player_character.h"
#include "net/guild_repository.h"
#include "social/chat_message_type.h"
#include "social/multiplayer_client.h"
#include "app/ui_controller_prefab.h"
#include "ui/ui_controller.h"
#include "world/dungeon_exploration_panel.h"
#include "world/swipe_world.h"

namespace game {

namespace {

// Low end of the band for levels under 13. The two rules join without a jump: level 12 gives 6 by
// either one, and level 13 gives 13 - 6 = 7.
constexpr int kOpponentsBandLowFloorLevel = 6;
// From this level on the band's low end follows the character's level.
constexpr int kOpponentsBandFollowLevel = 13;
constexpr int kOpponentsBandBelow = 6;
constexpr int kOpponentsBandAbove = 9;

}  // namespace

void MainInterfaceController::OnStart() {
    // A static keeps its value across scene loads, so every entry has to clear it.
    GlobalVariables::isWorldDungeonInit = false;
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character) character->timer.RemoveOldTimers();
    if (auto* registry = uiController.get()) registry->ShowPlayerUi();
    auto* controller = GameController::Instance();
    if (controller) {
        if (auto* charges = controller->chargesSystem.get()) charges->Initialize();
        // Stands before the early return below, so the battle loader is taken down even when there
        // is no character.
        controller->HideBattleSceneLoader();
    }
    // From here on the character is dereferenced without further checks.
    if (!character) return;

    auto* registry = UiController::Instance();
    // Any battle result was handled in the battle scene; flags still set here belong to a fight
    // left without one, and must not let the next won battle of any kind complete a step.
    character->dungeonExplore.isBattle = false;
    character->dungeonExplore.isBossBattle = false;
    // Only the two battle flags were cleared. An exploration still active goes on, and the panel,
    // new with this scene, has to be given its template again.
    if (character->dungeonExplore.isActive && registry) {
        if (auto* panel = registry->dungeonExplorationPanel.get()) panel->SetInfo(character->dungeonExplore.currentTemplate);
    }
    if (auto* world = registry ? registry->swipeWorld.get() : nullptr) {
        world->SetActiveScreen(character->lastLocation);
        world->TryToGetPvpPlayersOnLocation();
    }
    // None of these is awaited: each finishes on its own after the entry.
    engine::Detach(character->TryToAssignToGuild());
    if (controller) engine::Detach(controller->CheckForBan());
    if (auto* client = MultiplayerClient::Instance())
        client->ChatRoomHandler().GetChatHistory(ChatMessageType::Global, character->guild,
                                                 character->partyId.value_or(std::string()));
}

// Each object is checked on its own, so a missing one does not stop the others from switching. The
// leave button needs no line here: it is a child of the city view and shows and hides with it.
void MainInterfaceController::HandleEnterCity() {
    auto* registry = uiController.get();
    if (auto* world = registry ? registry->swipeWorld.get() : nullptr) world->gameObject()->SetActive(false);
    if (auto* city = cityView.get()) city->SetActive(true);
    if (auto* button = enterCityButton.get()) button->SetActive(false);
}

void MainInterfaceController::HandleLeaveCity() {
    if (auto* city = cityView.get()) city->SetActive(false);
    auto* registry = uiController.get();
    if (auto* world = registry ? registry->swipeWorld.get() : nullptr) world->gameObject()->SetActive(true);
    if (auto* button = enterCityButton.get()) button->SetActive(true);
}

void MainInterfaceController::EnableBattleScene() {
    if (auto* encounters = EncounterManager::Instance()) encounters->StartEncounter({"Slime", "Slime", "Slime"}, "forest");
}

// Without a character the request is built for level 1 with Flameborn as the enemy, and
// instigatorId keeps its default. Flameborn is also the enemy for a character of any guild other
// than Flameborn itself.
GuildOpponentsDto MainInterfaceController::BuildOpponentsRequest() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const int level = character ? character->GetCurrentLevel() : 1;
    const BaseFormulas formulas;
    GuildOpponentsDto dto;
    if (character) dto.instigatorId = character->characterId;
    const Guild otherGuild = character && character->guild == Guild::Flameborn ? Guild::Frostveil : Guild::Flameborn;
    dto.enemyGuild = std::string(EnumMemberName(otherGuild));
    // The band is worked out in levels and sent as experience. Level 5 asks for ExpToNextLevel(6)
    // to ExpToNextLevel(14), level 20 for ExpToNextLevel(14) to ExpToNextLevel(29).
    dto.lowExp = formulas.ExpToNextLevel(level >= kOpponentsBandFollowLevel ? level - kOpponentsBandBelow
                                                                            : kOpponentsBandLowFloorLevel);
    dto.highExp = formulas.ExpToNextLevel(level + kOpponentsBandAbove);
    dto.maxCount = 1;
    return dto;
}

// The repository and the request are locals of the coroutine, so they stay alive while it is
// suspended. After the await it uses only locals and the EncounterManager's instance, not the
// controller's members. A reply without data leaves pvpEnemies empty, and the encounter is still
// passed on.
engine::Task<> MainInterfaceController::RunAsyncEncounter() {
    GuildRepository repository;
    auto request = repository.GuildOpponents(BuildOpponentsRequest());
    auto reply = co_await request;
    auto encounter = std::make_shared<Encounter>();
    if (reply.data) {
        for (auto& enemy : *reply.data)
            encounter->pvpEnemies.push_back(std::make_shared<const CharacterEntity>(std::move(enemy)));
    }
    if (auto* encounters = EncounterManager::Instance()) encounters->StartEncounter(encounter);
}

void BuildMainInterfaceScene() {
    BuildScreenScene([](engine::GameObject* canvas) {
        auto* registry = UiControllerPrefab(canvas)->GetComponent<UiController>();
        auto* root = engine::GameObject::Create("MainInterfaceController", canvas);
        auto* main = root->AddComponent<MainInterfaceController>();
        main->uiController = registry;
        const PlayerCharacter* character = PlayerCharacter::Instance();
        // The name is read once, while the scene is built; a later change of the character's name
        // does not reach this text.
        engine::GameObject::Create("mainInterfaceTitle", root)
            ->AddComponent<engine::Text>(character ? character->characterName : std::string());
        // The click handlers hold this Ref and test it on each click, instead of keeping the raw
        // pointer.
        engine::Ref<MainInterfaceController> self(main);
        auto* enter = engine::GameObject::Create("HandleEnterCity", root);
        enter->AddComponent<engine::Button>()->onClick.AddListener([self] {
            if (auto* m = self.get()) m->HandleEnterCity();
        });
        main->enterCityButton = enter;
        // Created inactive, which matches the entry state: pager shown, enter button shown, city
        // hidden. The badges below are its children, so they need no switching of their own.
        auto* city = engine::GameObject::Create("cityView", root, false);
        main->cityView = city;
        engine::GameObject::Create("HandleLeaveCity", city)->AddComponent<engine::Button>()->onClick.AddListener([self] {
            if (auto* m = self.get()) m->HandleLeaveCity();
        });
        engine::GameObject::Create("CraftingRecipeDatabase", root)->AddComponent<CraftingRecipeDatabase>();
        // The merchants' badges come from the editor content and are left out while none is
        // loaded; the task and zanthLife badges do not depend on it.
        if (auto content = EditorContent::Current()) AddEconomyCityBadges(*city, content->merchants);
        AddTaskCityBadges(*city);
        CityBadgeWidgetPrefab(city, CityBadgeType::ZanthLife)->SetName("zanthLifeBadge");
        MakeScreenButton(root, "EnableBattleScene", "Fight", [self] {
            if (auto* controller = self.get()) controller->EnableBattleScene();
        });
    });
}

}  // namespace game
