#include "battle/character_ui_controller.h"

#include "battle/battle_state.h"

namespace game {

void CharacterUiController::SetInfo(const BattleState& state) {
    if (auto* text = nameText.get()) text->SetText(state.GetDisplayName());
}

void CharacterUiController::SetHealthBar(const BattleState& state) {
    if (auto* bar = healthBar.get()) bar->SetProgress(static_cast<float>(state.currentHp), static_cast<float>(state.maxHp));
}

void CharacterUiController::HideHealthBar() {
    if (auto* bar = healthBar.get()) bar->gameObject()->SetActive(false);
}

}  // namespace game
