/*
 * Ties a combatant to its battle state and turns a tap on a monster into the player's choice of
 * target. SetInfo has to come first, as a tap is ignored while there is no state.
 */
#include "battle/battle_character.h"

#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_statuses_widget.h"

namespace game {

void BattleCharacter::SetInfo(std::shared_ptr<BattleState> state) {
    battleState = std::move(state);
    // The link back is set before the events and icons are initialised, so they can go from state
    // to character.
    if (battleState) battleState->battleCharacter = this;
    if (auto* events = battleEventsManager.get()) events->Init(this);
    if (auto* statuses = battleStatusesWidget.get()) statuses->Init(this, false);
    isInitialized = true;
}

void BattleCharacter::HandleOnTap() {
    if (!battleState || !battleState->isMonster) return;
    BattleController* controller = BattleController::Instance();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    BattleState* player = states ? states->playerBattleState.get() : nullptr;
    BattleCharacter* playerCharacter = player ? player->battleCharacter.get() : nullptr;
    // Tapping the current target again changes nothing.
    if (!playerCharacter || player->currentTarget.get() == this) return;
    if (BattleEventsManager* events = playerCharacter->battleEventsManager.get()) events->SetTarget(this);
}

}  // namespace game
