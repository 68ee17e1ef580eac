/*
 * Draws the character's active battle bar into the slot controls and passes locks, rune-cancel
 * overlays and cooldowns on to them. The character is the source of truth: a redraw reads its
 * active bar again, and a switch first stores the new number there. The enabled widget registers
 * itself with the UI controller. Locking also reaches the multi-action button through the battle's
 * auto battle manager, when there is one.
 */
#include "battle/battle_bar_widget.h"

#include "battle/attack_control.h"
#include "battle/auto_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "engine/core/task.h"
#include "model/game_item.h"
#include "model/player_character.h"
#include "net/character_repository.h"
#include "ui/ui_controller.h"

#include <algorithm>

namespace game {

namespace {

// Null when there is no battle manager, as the bar is also shown in the inventory; callers check
// before use.
AutoBattleManager* AutoBattle() {
    MainBattleManager* battle = MainBattleManager::Instance();
    return battle ? battle->autoBattleManager.get() : nullptr;
}

// Slots whose reference yields null are skipped, so `visit` can take a plain reference.
template <class Visit>
void ForEachControl(const std::vector<engine::Ref<AttackControl>>& controls, Visit visit) {
    for (const auto& ref : controls)
        if (AttackControl* control = ref.get()) visit(*control);
}

}  // namespace

void BattleBarWidget::OnEnable() { UiController::currentBattleBarWidget = this; }

void BattleBarWidget::OnDisable() {
    // Clears the registration only if it is still this widget's own; if another bar was enabled in
    // the meantime, that one stays registered.
    if (UiController::currentBattleBarWidget.get() == this) UiController::currentBattleBarWidget.reset();
}

void BattleBarWidget::SetInfo() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    // Clearing comes first because the loop below fills only as many slots as the bar has items
    // for; the rest must not keep what a previous bar showed.
    ForEachControl(attackControls, [](AttackControl& control) { control.Clear(); });
    std::vector<BattleBarItem> slots = character->GetActiveBattleBar();
    // The shorter of the two lists sets the limit, so neither is read past its end.
    size_t count = std::min(slots.size(), attackControls.size());
    for (size_t i = 0; i < count; ++i)
        if (AttackControl* control = attackControls[i].get()) control->SetInfo(slots[i], viewType, static_cast<int>(i));
    EnableValidBattleBarIcon();
}

void BattleBarWidget::EnableValidBattleBarIcon() {
    DisableAllSwitchBarCgs();
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    // A bar number from outside 0-3 highlights no switch.
    int active = character->playerBattleConfig.activeBattleBar;
    if (active < 0 || active >= static_cast<int>(switchBattleBarIconCgs.size())) return;
    if (engine::CanvasGroup* icon = switchBattleBarIconCgs[active].get()) icon->SetAlpha(1);
}

void BattleBarWidget::DisableAllSwitchBarCgs() {
    for (const auto& ref : switchBattleBarIconCgs)
        if (engine::CanvasGroup* icon = ref.get()) icon->SetAlpha(InactiveSwitchAlpha);
}

void BattleBarWidget::SwitchBattleBar(int active) {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character || character->playerBattleConfig.activeBattleBar == active) return;
    // The number must be stored before SetInfo, which reads the active bar and the highlighted
    // switch from the character.
    character->playerBattleConfig.activeBattleBar = active;
    engine::Detach(CharacterRepository().UpdateBattleConfig());
    SetInfo();
}

// Unlike SetInfo, this neither clears the slots first nor touches the switches, since the active
// bar has not changed.
void BattleBarWidget::RefreshItemsQty() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    std::vector<BattleBarItem> slots = character->GetActiveBattleBar();
    size_t count = std::min(slots.size(), attackControls.size());
    for (size_t i = 0; i < count; ++i)
        if (AttackControl* control = attackControls[i].get()) control->SetInfo(slots[i], viewType, static_cast<int>(i));
}

void BattleBarWidget::Lock() {
    isLocked = true;
    ForEachControl(attackControls, [](AttackControl& control) { control.Lock(); });
    if (AutoBattleManager* autoBattle = AutoBattle()) autoBattle->LockBattleMultiActionButton();
}

void BattleBarWidget::Unlock() {
    isLocked = false;
    ForEachControl(attackControls, [](AttackControl& control) { control.Unlock(); });
    if (AutoBattleManager* autoBattle = AutoBattle()) autoBattle->UnlockBattleMultiActionButton();
}

void BattleBarWidget::EnableRuneAttackCancelOverlays() {
    ForEachControl(attackControls, [](AttackControl& control) { control.EnableRuneAttackCancelOverlay(); });
}

void BattleBarWidget::DisableRuneAttackCancelOverlays() {
    ForEachControl(attackControls, [](AttackControl& control) { control.DisableRuneAttackCancelOverlay(); });
}

void BattleBarWidget::SetSpellsExhaust() {
    ForEachControl(attackControls, [](AttackControl& control) {
        if (control.IsEmpty()) return;
        // A filled slot with item id 0 counts as a spell and waits 2 s; a rune waits 1 s. Other
        // items, potions among them, get no overlay here.
        if (control.currentBattleBarItem.itemId == 0) {
            control.ActivateOverlay(SpellExhaustSeconds);
        } else if (control.currentGameItem && control.currentGameItem->IsRune()) {
            control.ActivateOverlay(ItemExhaustSeconds);
        }
    });
}

void BattleBarWidget::SetPotionsExhaust() {
    ForEachControl(attackControls, [](AttackControl& control) {
        // Spell slots are left out before the item is looked at, so a potion never holds back
        // spells or runes.
        if (control.IsEmpty() || control.currentBattleBarItem.itemId == 0) return;
        if (control.currentGameItem && control.currentGameItem->IsPotion()) control.ActivateOverlay(ItemExhaustSeconds);
    });
}

}  // namespace game
