/*
 * Opens panels through UiController on button clicks and shows the state of the tavern quest and
 * of finished crafts. The prefab builds the hidden object tree and binds each button to a handler;
 * half a second after the start SetInfo draws both displays. ManageTavernQuestTimer decides the
 * quest's state and, while the quest runs, hands over to a per-frame routine that moves the slider
 * and calls back when the time is up. The crafting badge also follows the crafting manager's
 * event, listened to from OnAwake to OnDestroy.
 */
#include "app/ui_bottom_bar.h"

#include "battle/skill_tree_panel.h"
#include "economy/crafting_manager.h"
#include "economy/crafting_panel.h"
#include "economy/inventory_panel.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "social/multiplayer_client.h"
#include "social/zanth_life_message.h"
#include "ui/game_controller.h"
#include "social/guild_panel.h"
#include "ui/translate_component.h"
#include "ui/ui_controller.h"
#include "ui/ui_sound_manager.h"
#include "world/idle_panel.h"
#include "world/world_map_panel.h"

namespace game {

namespace {
// Takes a pointer to a field of the registry, so one body serves each panel type. With no
// registry, or with a field left unset as on the map scene that builds only some panels, the click
// does nothing.
template <class P>
void OpenPanel(engine::Ref<P> UiController::*field) {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? (registry->*field).get() : nullptr) panel->Open();
}
}  // namespace

void UiBottomBar::OnAwake() {
    engine::Ref<UiBottomBar> self(this);
    // The event is static and outlives the bar, so the returned id is kept for OnDestroy to remove
    // the listener.
    craftingBadgeListener_ = CraftingManager::OnCraftingBadgeChanged.AddListener([self] {
        if (auto* b = self.get()) b->ManageCraftingBadge();
    });
}

void UiBottomBar::OnDestroy() { CraftingManager::OnCraftingBadgeChanged.RemoveListener(craftingBadgeListener_); }

void UiBottomBar::OnStart() { DelayedSetInfo(); }

void UiBottomBar::DelayedSetInfo() {
    engine::Ref<UiBottomBar> self(this);
    Invoke(
        [self] {
            if (auto* b = self.get()) b->SetInfo();
        },
        0.5f);
}

void UiBottomBar::SetInfo() {
    ManageTavernQuestTimer();
    ManageCraftingBadge();
}

// Puts the bar in one of three states: ready to claim (slider full, badge on, sound played),
// running (slider moving, badge off) or no quest (both hidden). A missing character counts as no
// quest.
void UiBottomBar::ManageTavernQuestTimer() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    auto* slider = tavernQuestTimeSlider.get();
    auto* badge = tavernQuestCompletedBadge.get();
    if (character != nullptr && character->playerTavern.IsQuestInProgress()) {
        // Start time and flag are set before EnableTimer, because the routine tests the flag and
        // measures from this time.
        tavernQuestStartTime = character->playerTavern.GetQuestStartTime();
        tavernQuestInProgress = true;
        if (slider) slider->gameObject()->SetActive(true);
        if (character->playerTavern.IsReadyToClaim()) {
            if (slider) slider->SetValue(1);
            if (badge) badge->SetActive(true);
            if (auto* sound = UiSoundManager::Instance()) sound->PlaySuccessWoosh();
            return;
        }
        EnableTimer();
        if (badge) badge->SetActive(false);
        return;
    }
    tavernQuestInProgress = false;
    if (slider) slider->gameObject()->SetActive(false);
    if (badge) badge->SetActive(false);
}
void UiBottomBar::ManageCraftingBadge() {
    const auto* manager = CraftingManager::Instance();
    if (auto* badge = craftingCompletedBadge.get()) badge->SetActive(manager != nullptr && manager->HasCraftsToCollect());
}
// Stops the earlier routine first, so repeated calls don't leave two loops writing the slider. On
// a hidden bar none is started, and ManageTavernQuestTimer has to run again once the bar is shown.
void UiBottomBar::EnableTimer() {
    StopRoutine(tavernRoutine_);
    if (!gameObject()->activeInHierarchy()) return;
    tavernRoutine_ = StartRoutine(TrackTavernQuestProgress());
}

engine::Routine UiBottomBar::TrackTavernQuestProgress() {
    const engine::TimeSpan duration(0, PlayerTavern::QUEST_DURATION_MINUTES, 0);
    const PlayerCharacter* character = PlayerCharacter::Instance();
    while (tavernQuestInProgress && gameObject()->activeInHierarchy() && character != nullptr &&
           character->playerTavern.IsQuestInProgress()) {
        const engine::TimeSpan elapsed = engine::DateTime::Now() - tavernQuestStartTime;
        if (elapsed >= duration) {
            ManageTavernQuestTimer();
            ManageCraftingBadge();
            co_return;
        }
        // The slider takes the elapsed seconds divided by 600, so 150 seconds give 0.25.
        if (auto* slider = tavernQuestTimeSlider.get())
            slider->SetValue(static_cast<float>(elapsed.TotalSeconds() / 600.0));
        co_await engine::NextFrame();
        // The character may be replaced or gone after the wait, so the pointer is fetched anew
        // before the loop tests it.
        character = PlayerCharacter::Instance();
    }
}

void UiBottomBar::HandleOpenInventory() { OpenPanel(&UiController::inventoryPanel); }
void UiBottomBar::HandleOpenCrafting() { OpenPanel(&UiController::craftingPanel); }
void UiBottomBar::HandleOpenIdlePanel() { OpenPanel(&UiController::idlePanel); }
void UiBottomBar::HandleOpenSpellbook() { OpenPanel(&UiController::skillTreePanel); }
void UiBottomBar::HandleOpenGuild() { OpenPanel(&UiController::guildPanel); }

void UiBottomBar::HandleWorldMap() {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->worldMapPanel.get() : nullptr) panel->ToggleWorldMap();
}

void UiBottomBar::HandleLeaveZanthLife() {
    // The room stays held: presence on the map is only what Join and Leave say.
    if (auto* multiplayer = MultiplayerClient::Instance()) {
        // Without a character the message still goes out, with an empty name; without a
        // multiplayer client only the scene change below happens.
        const PlayerCharacter* character = PlayerCharacter::Instance();
        ZanthLifeMessage leave;
        leave.type = ZanthLifeMessageType::Leave;
        leave.objectValue = engine::json::Json{{"characterName", character ? character->characterName : std::string()}};
        multiplayer->ZanthLifeRoomHandler().SendMessage(std::move(leave));
    }
    if (auto* controller = GameController::Instance()) controller->LoadScene(GameController::MainInterfaceSceneName);
}

engine::GameObject* UiBottomBarPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("UiBottomBar", parent, false);
    auto* bar = root->AddComponent<UiBottomBar>();
    bar->tavernQuestTimeSlider =
        engine::GameObject::Create("tavernQuestTimeSlider", root, false)->AddComponent<engine::Slider>();
    bar->tavernQuestCompletedBadge = engine::GameObject::Create("tavernQuestCompletedBadge", root, false);
    bar->craftingCompletedBadge = engine::GameObject::Create("craftingCompletedBadge", root, false);
    engine::Ref<UiBottomBar> self(bar);
    // The listener holds a Ref and not the raw bar pointer, so a click after the bar is gone does
    // nothing. The "Handle" prefix of the names matters: the map scene uses it to pick out the
    // buttons it hides.
    auto button = [root, self](const char* name, void (UiBottomBar::*op)()) {
        engine::GameObject::Create(name, root)->AddComponent<engine::Button>()->onClick.AddListener([self, op] {
            if (auto* b = self.get()) (b->*op)();
        });
    };
    button("HandleOpenInventory", &UiBottomBar::HandleOpenInventory);
    button("HandleOpenCrafting", &UiBottomBar::HandleOpenCrafting);
    button("HandleOpenIdlePanel", &UiBottomBar::HandleOpenIdlePanel);
    button("HandleOpenSpellbook", &UiBottomBar::HandleOpenSpellbook);
    button("HandleOpenGuild", &UiBottomBar::HandleOpenGuild);
    button("HandleWorldMap", &UiBottomBar::HandleWorldMap);
    // Shown only on the idle-life map.
    auto* leave = engine::GameObject::Create("HandleLeaveZanthLife", root, false);
    leave->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* b = self.get()) b->HandleLeaveZanthLife();
    });
    AddTranslatedText(leave, "Leave");
    return root;
}

}  // namespace game
