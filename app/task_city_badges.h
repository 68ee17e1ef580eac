#pragma once
#include "engine/core/game_object.h"

namespace game {

// The city's task badges under `cityView`: the hunting tasks' city badge "huntingTasksBadge"
// and the collect-items offer "collectItemsTaskBadgeWidget".
void AddTaskCityBadges(engine::GameObject& cityView);

}  // namespace game
