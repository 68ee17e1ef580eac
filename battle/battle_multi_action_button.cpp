/*
 * Turns one tap into one call on the auto-battle manager, chosen by the current variant. A tap
 * passes through the checks in `InvokeOnTap`, which then sets `wasTapped`; further taps do nothing
 * until `SetVariant` clears it. Locking is a separate flag that `SetVariant` leaves alone, so a
 * locked button given a new variant stays locked until `Unlock`.
 */
#include "battle/battle_multi_action_button.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_controller.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/enum_text.h"

namespace game {

void BattleMultiActionButton::InvokeOnTap() {
    MainBattleManager* battle = MainBattleManager::Instance();
    TurnBattleManager* turns = battle ? battle->turnBattleManager.get() : nullptr;
    // A null `battle` also leaves `turns` null, so past this line `battle` can be used unchecked.
    // A tap refused here or below does not set `wasTapped` and can be repeated.
    if (!turns || !turns->IsPlayerTurn() || wasTapped || isLocked) return;
    // Between the saved result and the popup an action would change what was saved: a loot
    // walk would still apply a prop.
    BattleController* controller = BattleController::Instance();
    if (controller && controller->isBattleEnd) return;
    AutoBattleManager* manager = autoBattleManager.get();
    if (!manager) return;
    // Set before the action starts: if the action itself led to `SetVariant`, setting the flag
    // afterwards would block the new variant's tap.
    wasTapped = true;
    switch (currentType) {
        case BattleMultiActionButtonType::RunOut: {
            IdleBattleManager* idle = battle->idleBattleManager.get();
            // The run-out variant has two meanings: in an idle battle with `useLoot` on it goes
            // for the loot, otherwise it runs out.
            if (idle && idle->isIdleBattle && idle->useLoot) {
                manager->TryToLoot();
            } else {
                manager->TryToRunOut();
            }
            break;
        }
        case BattleMultiActionButtonType::Rune:
            manager->TryToRuneAttack();
            break;
        case BattleMultiActionButtonType::BaseAttack:
            manager->TryToAutoAttack();
            break;
    }
}

// Makes the button tappable again even when `type` is the variant it already had.
void BattleMultiActionButton::SetVariant(BattleMultiActionButtonType type) {
    wasTapped = false;
    currentType = type;
    SetButtonUi();
}

void BattleMultiActionButton::SetButtonUi() {
    if (engine::Text* label = variantLabel.get()) label->SetText(std::string(EnumMemberName(currentType)));
    engine::Image* image = icon.get();
    if (!image) return;
    // The first entry for the type wins; with no entry the previous sprite stays.
    for (const BattleMultiActionButtonUiConfig& config : uiConfigs) {
        if (config.type != currentType) continue;
        image->SetSprite(config.iconSprite);
        return;
    }
}

void BattleMultiActionButton::Lock() {
    isLocked = true;
    if (engine::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(LockedAlpha);
}

void BattleMultiActionButton::Unlock() {
    isLocked = false;
    if (engine::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1);
}

// This and the three handlers below neither read nor set `wasTapped`, so they leave the button's
// own tap available.
void BattleMultiActionButton::HandleBaseAttack() {
    if (AutoBattleManager* manager = autoBattleManager.get()) manager->TryToAutoAttack();
}

void BattleMultiActionButton::HandleRuneAttack() {
    if (AutoBattleManager* manager = autoBattleManager.get()) manager->TryToRuneAttack();
}

void BattleMultiActionButton::HandleTryToLoot() {
    if (AutoBattleManager* manager = autoBattleManager.get()) manager->TryToLoot();
}

void BattleMultiActionButton::HandleRunOut() {
    if (AutoBattleManager* manager = autoBattleManager.get()) manager->TryToRunOut();
}

// `autoBattleManager` is left empty here; until it is assigned, taps and handlers do nothing.
BattleMultiActionButton* BattleMultiActionButtonPrefab(engine::GameObject* parent) {
    using engine::GameObject;
    auto* root = GameObject::Create("battleMultiActionButton", parent);
    auto* button = root->AddComponent<BattleMultiActionButton>();
    button->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    button->icon = GameObject::Create("icon", root)->AddComponent<engine::Image>("multi_action_base_attack");
    button->variantLabel = GameObject::Create("variantLabel", root)->AddComponent<engine::Text>();
    button->uiConfigs = {{BattleMultiActionButtonType::BaseAttack, "multi_action_base_attack"},
                         {BattleMultiActionButtonType::Rune, "multi_action_rune"},
                         {BattleMultiActionButtonType::RunOut, "multi_action_run_out"}};
    // Needs the icon, label and configs assigned above; it draws the default variant,
    // `BaseAttack`.
    button->SetButtonUi();
    // The listener holds a reference that it checks on each click, not the raw pointer.
    engine::Ref<BattleMultiActionButton> self(button);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (BattleMultiActionButton* b = self.get()) b->OnTap();
    });
    return button;
}

}  // namespace game
