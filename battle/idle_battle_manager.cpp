/*
 * Gathers the battle bar's controls afresh for each action, then either lets the decision strategy
 * choose among them or triggers a mana potion directly. Initialize has to run before
 * TryToUseBattleBar, which does nothing while there is no strategy; the other two actions do not
 * depend on it. A missing controller, UI or bar gives an empty list of controls rather than a
 * failure.
 */
#include "battle/idle_battle_manager.h"

#include "battle/attack_control.h"
#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_controller.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_random.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/main_battle_manager.h"
#include "model/player_character.h"
#include "model/spell_database.h"

#include <vector>

namespace game {

namespace {

BattleStateController* States() {
    BattleController* controller = BattleController::Instance();
    return controller ? controller->battleStateController.get() : nullptr;
}

std::vector<AttackControl*> BarControls() {
    BattleController* controller = BattleController::Instance();
    BattleUiController* ui = controller ? controller->battleUiController.get() : nullptr;
    BattleBarWidget* bar = ui ? ui->battleBarWidget.get() : nullptr;
    std::vector<AttackControl*> out;
    if (!bar) return out;
    // Entries whose control is gone are dropped, so callers may dereference each pointer in the
    // result unchecked.
    for (const auto& ref : bar->attackControls)
        if (AttackControl* control = ref.get()) out.push_back(control);
    return out;
}

// A support spell whose status is already on the player: casting it again would waste the turn.
bool IsActiveOnPlayer(const GameSpell& spell) {
    BattleController* controller = BattleController::Instance();
    BattleStatusManager* statuses = controller ? controller->battleStatusManager.get() : nullptr;
    BattleStateController* states = States();
    BattleCharacter* player = states ? states->playerBattleCharacter.get() : nullptr;
    // Without a status manager or a player nothing counts as active, and the spell stays a
    // candidate.
    if (!statuses || !player) return false;
    for (const auto& status : statuses->battleStatusList)
        if (status && status->target.get() == player && status->spellName == spell.name) return true;
    return false;
}

}  // namespace

void IdleBattleManager::Initialize() {
    // With no character the four options keep the values they had.
    if (const PlayerCharacter* character = PlayerCharacter::Instance()) {
        const PlayerBattleConfig& config = character->playerBattleConfig;
        useRunOut = config.isIdleDash;
        useFaceToEnemy = config.isIdleFaceOff;
        healAt = config.idleHealThreshold;
        useLoot = config.isIdleLoot;
    }
    BattleStateController* states = States();
    // The strategy shares ownership of the player state as it is now; if the state controller gets
    // another one later, only a new Initialize picks it up.
    battleAiDecisionStrategyManager =
        std::make_unique<IdleBattleAiDecisionStrategyManager>(states ? states->playerBattleState : nullptr);
}

void IdleBattleManager::TryToUseBattleBar() {
    if (!battleAiDecisionStrategyManager) return;
    std::vector<AttackControl*> potions;
    std::vector<AttackControl*> spells;
    std::vector<AttackControl*> runes;
    const SpellDatabase* spellDatabase = SpellDatabase::Instance();
    for (AttackControl* control : BarControls()) {
        const BattleBarItem& slot = control->currentBattleBarItem;
        // An item id takes precedence: a slot with one is never read as a spell, even when its
        // item is missing or used up.
        if (slot.itemId > 0) {
            const GameItem* item = control->currentGameItem.get();
            if (!item || control->GetItemQty() < 1) continue;
            if (item->IsRune()) {
                runes.push_back(control);
            } else if (item->IsPotion()) {
                potions.push_back(control);
            }
        } else if (slot.HasSpell()) {
            auto spell = spellDatabase ? spellDatabase->GetBySpellName(*slot.spellName) : nullptr;
            // Only the "support" group is held back while active. A spell the database cannot find
            // skips this test and is still offered.
            if (spell && spell->group == "support" && IsActiveOnPlayer(*spell)) continue;
            spells.push_back(control);
        }
    }
    battleAiDecisionStrategyManager->MakeAndCallDecision(potions, spells, runes);
}

void IdleBattleManager::InvokeMultiActionButtonTap() {
    MainBattleManager* battle = MainBattleManager::Instance();
    AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr;
    if (BattleMultiActionButton* button = autoBattle ? autoBattle->BattleMultiActionButton() : nullptr)
        button->InvokeOnTap();
}

void IdleBattleManager::TryToUseManaPotionFromBattleBar() {
    std::vector<AttackControl*> manaPotions;
    for (AttackControl* control : BarControls()) {
        const GameItem* item = control->currentGameItem.get();
        if (control->currentBattleBarItem.itemId > 0 && item && control->GetItemQty() >= 1 && item->IsPotion() &&
            item->IsManaPotion())
            manaPotions.push_back(control);
    }
    // Leaving here keeps the gameplay stream untouched when there is no potion, and spares the
    // indexing below an empty list.
    if (manaPotions.empty()) return;
    // The upper bound is exclusive: three potions give a pick of 0, 1 or 2.
    int pick = BattleRandom::Gameplay().Range(0, static_cast<int>(manaPotions.size()));
    manaPotions[static_cast<size_t>(pick)]->HandleInBattleAction();
}

}  // namespace game
