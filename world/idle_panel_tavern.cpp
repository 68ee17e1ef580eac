/*
 * Shows on the idle hub whether a tavern quest can be claimed, and leads from the hub to the
 * tavern. The badge is worked out when the hub opens or ManageTavernQuestTimer is called, not
 * continuously.
 */
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "ui/ui_controller.h"
#include "ui/ui_sound_manager.h"
#include "world/idle_panel.h"
#include "world/tavern_panel.h"

namespace game {

void IdlePanel::Open() {
    // The badge is settled before the panel shows.
    ManageTavernQuestTimer();
    UiPanel::Open();
}

void IdlePanel::ManageTavernQuestTimer() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Without a character the quest counts as not ready, which hides the badge.
    const bool ready =
        character != nullptr && character->playerTavern.IsQuestInProgress() && character->playerTavern.IsReadyToClaim();
    if (auto* badge = tavernQuestCompletedBadge.get()) badge->SetActive(ready);
    if (!ready) return;
    // Plays on each call that finds the quest ready, even if the badge was already showing.
    if (auto* sound = UiSoundManager::Instance()) sound->PlaySuccessWoosh();
}

void IdlePanel::HandleOpenTavern() {
    auto* registry = UiController::Instance();
    if (auto* tavern = registry ? registry->tavernPanel.get() : nullptr) tavern->Open();
    Close();
}

void BuildIdlePanelTavernParts(IdlePanel* panel) {
    engine::Ref<IdlePanel> self(panel);
    engine::GameObject::Create("HandleOpenTavern", panel->gameObject())
        ->AddComponent<engine::Button>()
        ->onClick.AddListener([self] {
            if (auto* p = self.get()) p->HandleOpenTavern();
        });
    panel->tavernQuestCompletedBadge =
        engine::GameObject::Create("tavernQuestCompletedBadge", panel->gameObject(), false);
}

}  // namespace game
