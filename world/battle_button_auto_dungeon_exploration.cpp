/*
 * Switches automatic exploration on and off and times its steps. The setting lives in the player's
 * battle config, and both the icon and the countdown follow it. One Run is one countdown that ends
 * in one automatic tap on the exploration grid, so continued exploring needs Run called again.
 * Switching off cancels a countdown in progress.
 */
#include "world/battle_button_auto_dungeon_exploration.h"

#include "engine/core/game_object.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "net/character_repository.h"
#include "ui/slider_timer_widget.h"
#include "ui/ui_controller.h"
#include "world/dungeon_exploration_grid.h"
#include "world/dungeon_exploration_panel.h"

namespace game {

namespace {

// A missing character counts as off.
bool AutoExploreOn() {
    const auto* character = PlayerCharacter::Instance();
    return character && character->playerBattleConfig.autoDungeonExplore;
}

}  // namespace

void BattleButtonAutoDungeonExploration::ToggleAutoAttack() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    character->playerBattleConfig.autoDungeonExplore = !character->playerBattleConfig.autoDungeonExplore;
    // The save is detached: the switch reacts at once and does not wait for the result.
    engine::Detach(CharacterRepository().UpdateBattleConfig());
    if (character->playerBattleConfig.autoDungeonExplore) Run();
    SetUi();
}

void BattleButtonAutoDungeonExploration::Run() {
    if (!AutoExploreOn()) return;
    auto* slider = sliderTimerWidget.get();
    if (!slider) return;
    slider->gameObject()->SetActive(true);
    slider->StartTimer(StepSeconds, [] {
        // The setting is read again when the countdown ends, since it may have changed in the
        // meantime. The callback captures nothing and looks the grid up through the registry at
        // that moment, so it does not depend on this button still existing.
        if (!AutoExploreOn()) return;
        auto* registry = UiController::Instance();
        auto* panel = registry ? registry->dungeonExplorationPanel.get() : nullptr;
        if (auto* grid = panel ? panel->dungeonExplorationGrid.get() : nullptr) grid->TryToAutoButtonTap();
    });
}

void BattleButtonAutoDungeonExploration::SetUi() {
    const auto* character = PlayerCharacter::Instance();
    if (!character) return;
    if (character->playerBattleConfig.autoDungeonExplore) EnableAutoAttack();
    else DisableAutoAttack();
}

// Lights the icon without starting a countdown. Enabling the button with the setting on therefore
// shows it as active, but a step begins only through Run.
void BattleButtonAutoDungeonExploration::EnableAutoAttack() {
    if (auto* icon = activeIcon.get()) icon->SetActive(true);
}

void BattleButtonAutoDungeonExploration::DisableAutoAttack() {
    if (auto* icon = activeIcon.get()) icon->SetActive(false);
    if (auto* slider = sliderTimerWidget.get()) {
        // The timer is cancelled as well as hidden, so that no step is left pending behind the
        // hidden slider.
        slider->CancelTimer();
        slider->gameObject()->SetActive(false);
    }
}

BattleButtonAutoDungeonExploration* BattleButtonAutoDungeonExplorationPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("autoButton", parent);
    auto* button = root->AddComponent<BattleButtonAutoDungeonExploration>();
    button->activeIcon = engine::GameObject::Create("activeIcon", root, false);
    auto* slider = SliderTimerWidgetPrefab(root);
    slider->SetName("sliderTimerWidget");
    slider->SetActive(false);
    button->sliderTimerWidget = slider->GetComponent<SliderTimerWidget>();
    // The listener keeps a Ref and tests it at the tap instead of holding a raw pointer to the
    // button.
    engine::Ref<BattleButtonAutoDungeonExploration> self(button);
    engine::GameObject::Create("ToggleAutoAttack", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* b = self.get()) b->ToggleAutoAttack();
    });
    return button;
}

}  // namespace game
