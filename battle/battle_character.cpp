#include "battle/battle_character.h"

#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_statuses_widget.h"

namespace game {

void BattleCharacter::SetInfo(std::shared_ptr<BattleState> state) {
    battleState = std::move(state);
    if (battleState) battleState->battleCharacter = this;
    if (auto* events = battleEventsManager.get()) events->Init(this);
    if (auto* statuses = battleStatusesWidget.get()) statuses->Init(this, false);
    isInitialized = true;
}

}  // namespace game
