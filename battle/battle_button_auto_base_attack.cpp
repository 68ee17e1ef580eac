/*
 * Switches the running battle between manual and idle play from a button on the HUD. The idle
 * manager's flag is the one that is flipped; the choice is then copied into the player's battle
 * configuration, and the icon is drawn from that copy. Switching on also sets up the idle panel
 * and asks the battle for an idle action, in that order.
 */
#include "battle/battle_button_auto_base_attack.h"

#include "battle/battle_controller.h"
#include "battle/battle_ui_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/idle_battle_widget.h"
#include "battle/main_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "model/player_feedback.h"

namespace game {

// The icon follows the stored configuration, not the idle manager's flag, so the configuration
// must be written before this is called. Without a player character the icon stays as it is.
void BattleButtonAutoBaseAttack::SetUi() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    if (character->playerBattleConfig.isAutoAttack) {
        EnableAutoAttack();
    } else {
        DisableAutoAttack();
    }
}

void BattleButtonAutoBaseAttack::EnableAutoAttack() {
    if (engine::GameObject* icon = activeIcon.get()) icon->SetActive(true);
}

void BattleButtonAutoBaseAttack::DisableAutoAttack() {
    if (engine::GameObject* icon = activeIcon.get()) icon->SetActive(false);
}

void BattleButtonAutoBaseAttack::ToggleAutoAttack() {
    const EncounterManager* encounters = EncounterManager::Instance();
    const Encounter* encounter = encounters ? encounters->currentEncounter.get() : nullptr;
    // With no current encounter none of the three refusals applies, and only a missing idle
    // manager stops the toggle.
    if (encounter && encounter->isMultiplayerBattle) {
        player_feedback::Toast("Auto battle is disabled in Party mode.", NotificationType::Error);
        return;
    }
    if (encounter && encounter->isGuildWar) {
        player_feedback::Toast("Auto battle is disabled in Guild War.", NotificationType::Error);
        return;
    }
    if (encounter && encounter->isWorldPvpBattle) {
        player_feedback::Toast("Auto battle is disabled in PVP mode.", NotificationType::Error);
        return;
    }
    MainBattleManager* battle = MainBattleManager::Instance();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    if (!idle) return;
    // From here the flag, the configuration and the icon change together: off becomes true, true
    // and shown.
    idle->isIdleBattle = !idle->isIdleBattle;
    if (PlayerCharacter* character = PlayerCharacter::Instance())
        character->playerBattleConfig.isAutoAttack = idle->isIdleBattle;
    battle->ApplyIdleBattleState();
    SetUi();
    // Switching off is complete at this point; the rest is for idle play only.
    if (!idle->isIdleBattle) return;
    // The idle panel is otherwise set up only for battles that begin idle; switched on now it
    // would show the editor's icons and label instead of the character's options.
    BattleController* controller = battle->battleController.get();
    BattleUiController* hud = controller ? controller->battleUiController.get() : nullptr;
    if (IdleBattleWidget* panel = hud ? hud->idleBattleWidget.get() : nullptr) panel->Initialize();
    battle->TryToDoIdlePlayerMultiButtonAction();
}

BattleButtonAutoBaseAttack* BattleButtonAutoBaseAttackPrefab(engine::GameObject* parent) {
    using engine::GameObject;
    auto* root = GameObject::Create("ToggleAutoAttack", parent);
    auto* toggle = root->AddComponent<BattleButtonAutoBaseAttack>();
    toggle->activeIcon = GameObject::Create("activeIcon", root, false);
    // The listener holds a Ref instead of the raw pointer, so a click does nothing once the toggle
    // can no longer be reached.
    engine::Ref<BattleButtonAutoBaseAttack> self(toggle);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (BattleButtonAutoBaseAttack* t = self.get()) t->ToggleAutoAttack();
    });
    return toggle;
}

}  // namespace game
