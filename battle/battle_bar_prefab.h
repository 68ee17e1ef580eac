#pragma once
#include "battle/battle_bar_view_type.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleBarWidget;

// The battle bar under `parent` as "battleBarWidget": the ten slots "attackControls0" ...
// "attackControls9" and the four switches "switchBattleBarIconCgs0" ... "3", each a button to
// its bar.
BattleBarWidget* BattleBarWidgetPrefab(engine::GameObject* parent, BattleBarViewType viewType);

}  // namespace game
