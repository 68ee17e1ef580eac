/*
 * Shows the statuses a combatant holds by switching a fixed set of icons on and off. The prefab
 * function creates the icons and stores each one through IconField. Init then ties the widget to a
 * character, and SetInfo hides everything before lighting the kinds found in the running battle's
 * status list. For the local player both calls are also passed to the HUD's widget, unless the
 * break flag stops them.
 */
#include "battle/battle_statuses_widget.h"

#include "battle/battle_controller.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/main_battle_manager.h"
#include "battle/player_battle_statuses_widget.h"
#include "engine/ui/image.h"

namespace game {

namespace {

// Compares by identity. The test of `bc` comes first because a null character would otherwise
// equal an unset player reference and count as local.
bool IsLocalPlayer(const BattleCharacter* bc) {
    BattleController* controller = BattleController::Instance();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    return bc && states && states->playerBattleCharacter.get() == bc;
}

PlayerBattleStatusesWidget* HudWidget() {
    BattleController* controller = BattleController::Instance();
    BattleUiController* ui = controller ? controller->battleUiController.get() : nullptr;
    return ui ? ui->playerBattleStatusesWidget.get() : nullptr;
}

}  // namespace

// Ties the widget to the character without touching its own icons; they change at the next
// SetInfo.
void BattleStatusesWidget::Init(BattleCharacter* bc, bool breakInitPlayerBattleStatusWidget) {
    battleCharacter = bc;
    if (breakInitPlayerBattleStatusWidget || !MainBattleManager::Instance() || !IsLocalPlayer(bc)) return;
    if (PlayerBattleStatusesWidget* hud = HudWidget()) hud->Init(bc);
}

void BattleStatusesWidget::SetInfo(bool breakInitPlayerBattleStatusWidget) {
    BattleCharacter* character = battleCharacter.get();
    // The HUD is refreshed ahead of the checks below, so it gets its call even when there is no
    // running battle's status list.
    if (!breakInitPlayerBattleStatusWidget && IsLocalPlayer(character)) {
        if (PlayerBattleStatusesWidget* hud = HudWidget()) hud->SetInfo();
    }
    // The loop below only switches icons on, so clearing first is what removes the icon of a
    // status that has ended.
    DisableAllStatuses();
    // A status whose character is gone belongs to nobody: a widget without a character shows none.
    BattleStatusManager* statuses = BattleStatusManager::OfRunningBattle();
    if (!character || !statuses) return;
    for (const auto& status : statuses->battleStatusList) {
        // The holder is the target, not the instigator. Two poisons on one character simply light
        // the same icon twice.
        if (!status || status->target.get() != character) continue;
        if (engine::GameObject* icon = IconOf(status->type)) icon->SetActive(true);
    }
}

void BattleStatusesWidget::DisableAllStatuses() {
    // Visits the values 0 to 12. A new kind needs StatusKinds raised as well, or its icon is
    // neither created nor hidden.
    for (int k = 0; k < StatusKinds; ++k) {
        if (engine::GameObject* icon = IconOf(static_cast<BattleStatusType>(k))) icon->SetActive(false);
    }
}

engine::GameObject* BattleStatusesWidget::IconOf(BattleStatusType type) const {
    // The cast lets this const lookup share the switch in IconField; the field is only read here.
    auto* field = const_cast<BattleStatusesWidget*>(this)->IconField(type);
    return field ? field->get() : nullptr;
}

// Hands out the field itself rather than the icon, so the prefab function can fill it. The switch
// has no default, which lets a compiler warn about a kind without a case; a value outside the
// kinds drops through to null.
engine::Ref<engine::GameObject>* BattleStatusesWidget::IconField(BattleStatusType type) {
    switch (type) {
        case BattleStatusType::Poison: return &poisonStatus;
        case BattleStatusType::Fire: return &fireStatus;
        case BattleStatusType::Energy: return &energyStatus;
        case BattleStatusType::ManaShield: return &manaShieldStatus;
        case BattleStatusType::Dodge: return &dodgeStatus;
        case BattleStatusType::CounterAttack: return &counterAttackStatus;
        case BattleStatusType::Guard: return &guardStatus;
        case BattleStatusType::Paralyze: return &paralyzeStatus;
        case BattleStatusType::WeaponSurge: return &weaponSurgeStatus;
        case BattleStatusType::ArcaneFocus: return &arcaneFocusStatus;
        case BattleStatusType::IronWill: return &ironWillStatus;
        case BattleStatusType::FlameWard: return &flameWardStatus;
        case BattleStatusType::StormWard: return &stormWardStatus;
    }
    return nullptr;
}

// These names serve as object names and as the source of the image names, so each must keep its
// six-letter ending "Status".
const char* BattleStatusesWidget::IconName(BattleStatusType type) {
    switch (type) {
        case BattleStatusType::Poison: return "poisonStatus";
        case BattleStatusType::Fire: return "fireStatus";
        case BattleStatusType::Energy: return "energyStatus";
        case BattleStatusType::ManaShield: return "manaShieldStatus";
        case BattleStatusType::Dodge: return "dodgeStatus";
        case BattleStatusType::CounterAttack: return "counterAttackStatus";
        case BattleStatusType::Guard: return "guardStatus";
        case BattleStatusType::Paralyze: return "paralyzeStatus";
        case BattleStatusType::WeaponSurge: return "weaponSurgeStatus";
        case BattleStatusType::ArcaneFocus: return "arcaneFocusStatus";
        case BattleStatusType::IronWill: return "ironWillStatus";
        case BattleStatusType::FlameWard: return "flameWardStatus";
        case BattleStatusType::StormWard: return "stormWardStatus";
    }
    return "";
}

BattleStatusesWidget* BattleStatusesWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<BattleStatusesWidget>();
    // The result of IconField is dereferenced unchecked in this loop, so every value below
    // StatusKinds needs a case there.
    for (int k = 0; k < BattleStatusesWidget::StatusKinds; ++k) {
        const auto type = static_cast<BattleStatusType>(k);
        const std::string iconName = BattleStatusesWidget::IconName(type);
        // The image name drops the last six letters: "manaShieldStatus" has 16, keeps 10 and draws
        // "status_manaShield".
        auto* icon = engine::GameObject::Create(iconName, root, false);
        // "poisonStatus" draws "status_poison".
        icon->AddComponent<engine::Image>("status_" + iconName.substr(0, iconName.size() - 6));
        *widget->IconField(type) = icon;
    }
    return widget;
}

}  // namespace game
