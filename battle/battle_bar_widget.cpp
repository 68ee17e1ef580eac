#include "battle/battle_bar_widget.h"

#include "ui/ui_controller.h"

namespace game {

void BattleBarWidget::OnEnable() { UiController::currentBattleBarWidget = this; }

void BattleBarWidget::OnDisable() {
    if (UiController::currentBattleBarWidget.get() == this) UiController::currentBattleBarWidget.reset();
}

}  // namespace game
