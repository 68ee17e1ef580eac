#pragma once
#include "engine/json/named.h"
#include "world/daily_task_type.h"

#include <boost/describe/class.hpp>

namespace game {

// The daily task chain.
struct PlayerDailyTask {
    // Travels as the member's name. None before the chain starts and after it is done.
    engine::json::Named<DailyTaskType> currentTask = DailyTaskType::None;
    bool isDailyCompleted = false;
    // Never above progressMax.
    int progressCurrent = 0;
    int progressMax = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerDailyTask, (), (currentTask, isDailyCompleted, progressCurrent, progressMax))

}  // namespace game
