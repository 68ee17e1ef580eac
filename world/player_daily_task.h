#pragma once
#include "engine/json/named.h"
#include "model/random_source.h"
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

    // Starts the chain with an expedition task of 2 to 5 steps when no task runs and the day's
    // chain is not done; otherwise nothing. Not posted: the next change of the task posts it.
    void Init(RandomSource& random = EngineRandom());
    // Counts progress of the running task (capped at its goal) and posts the task; a task of
    // another type counts nothing.
    void TryToCompleteTask(DailyTaskType taskType, int addValue);
};
BOOST_DESCRIBE_STRUCT(PlayerDailyTask, (), (currentTask, isDailyCompleted, progressCurrent, progressMax))

}  // namespace game
