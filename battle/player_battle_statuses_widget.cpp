/*
 * Forwards initialisation and redraws to a BattleStatusesWidget that the prefab creates under the
 * same root, passing true in both calls; while that link is empty, the calls do nothing.
 */
#include "battle/player_battle_statuses_widget.h"

#include "battle/battle_statuses_widget.h"

namespace game {

void PlayerBattleStatusesWidget::Init(BattleCharacter* bc) {
    if (BattleStatusesWidget* widget = battleStatusesWidget.get()) widget->Init(bc, true);
}

void PlayerBattleStatusesWidget::SetInfo() {
    if (BattleStatusesWidget* widget = battleStatusesWidget.get()) widget->SetInfo(true);
}

PlayerBattleStatusesWidget* PlayerBattleStatusesWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<PlayerBattleStatusesWidget>();
    widget->battleStatusesWidget = BattleStatusesWidgetPrefab(root);
    return widget;
}

}  // namespace game
