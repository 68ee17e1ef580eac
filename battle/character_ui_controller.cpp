/*
 * Copies the name and hit points out of a BattleState into the overhead widgets and puts hit
 * labels over the character. Both spawn methods get their label through TakeLabel, which remembers
 * it so that ShownLabel can return it later. A missing widget, pool or label turns the call into a
 * no-op.
 */
#include "battle/character_ui_controller.h"

#include "battle/battle_state.h"
#include "battle/hit_label.h"
#include "ui/object_pool.h"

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

HitLabel* CharacterUiController::TakeLabel() {
    ObjectPool* pool = hitLabelObjectPool.get();
    engine::GameObject* object = pool ? pool->GetObject() : nullptr;
    HitLabel* label = object ? object->GetComponent<HitLabel>() : nullptr;
    // A failed take leaves the earlier label remembered, so ShownLabel can still return that one.
    if (label) lastLabel_ = label;
    return label;
}

void CharacterUiController::SpawnHitLabel(const BattleHit& hit) {
    if (HitLabel* label = TakeLabel()) {
        // Filled before it is activated, so the label already has its content when it appears.
        label->SetInfo(hit);
        label->gameObject()->SetActive(true);
    }
}

void CharacterUiController::SpawnCustomLabel(const std::string& text, engine::Color color) {
    if (HitLabel* label = TakeLabel()) {
        label->SetCustomInfo(text, color);
        label->gameObject()->SetActive(true);
    }
}

const HitLabel* CharacterUiController::ShownLabel() const {
    const HitLabel* label = lastLabel_.get();
    return label && label->gameObject()->activeSelf() ? label : nullptr;
}

}  // namespace game
