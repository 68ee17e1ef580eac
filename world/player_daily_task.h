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
    // The claim of the current task: its rewards, then the next task of the chain with its goal
    // drawn (after the loot task the chain is done), the task's toast, the icon and the post.
    void CompleteTask(RandomSource& random = EngineRandom());
    // Rolls each reward of the current task's template; the won ones open the reward chest.
    void RewardPlayer(RandomSource& random = EngineRandom());
    // A task the chain has not reached yet.
    bool IsTaskLockedYet(DailyTaskType taskType) const;
    bool IsCurrentTaskCompleted() const;
    // A task the chain has passed (or, once done, every task).
    bool IsTaskCompletedAndNotCurrent(DailyTaskType taskType) const;
};
BOOST_DESCRIBE_STRUCT(PlayerDailyTask, (), (currentTask, isDailyCompleted, progressCurrent, progressMax))

}  // namespace game
