#include "battle/battle_ui_controller.h"

#include "battle/popup_battle_result.h"
#include "engine/core/routine.h"

namespace game {

namespace {

// The result waits a moment after the last blow, so the death is seen before the popup; the
// popup is looked up after each wait, since leaving the battle may have taken it away.
engine::Routine DelayedResult(engine::Ref<PopupBattleResult> popupBattleResult, bool isWin) {
    co_await engine::WaitSeconds(0.1f);
    if (PopupBattleResult* popup = popupBattleResult.get()) popup->SetInfo(isWin);
    co_await engine::WaitSeconds(0.9f);
    PopupBattleResult* popup = popupBattleResult.get();
    if (!popup) co_return;
    if (popup->IsLoot()) {
        popup->Open();
    } else {
        popup->TryToSkipPopupIfNoRewards();
    }
}

}  // namespace

void BattleUiController::HandleBattleEnd(bool isWin) { StartRoutine(DelayedResult(popupBattleResult, isWin)); }

}  // namespace game
