#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

struct Encounter;

// The running hunting task.
struct PlayerHuntingTask {
    // 0 or less: no task; above 0: the running task's template id.
    int taskId = 0;
    // Kills counted so far; may exceed the target.
    int currentCount = 0;
    int targetCount = 0;
    // The monster to hunt; empty when no task runs.
    std::string targetName;

    // Counts every monster of a won encounter that is the task's target (no cap at the target
    // count) and, when one counted, refreshes the top bar's icon and posts the task.
    void TryToCollectEncounter(const Encounter& encounter);
    // Starts `taskId` from a count of 0, replacing any running task; refreshes the top bar's
    // icon and posts the task.
    void SetNewTask(int newTaskId, int count, const std::string& monsterName);
    // No task any more; refreshes the icon and posts the task.
    void Clear();
    bool IsTaskInProgress() const { return taskId > 0; }
};
BOOST_DESCRIBE_STRUCT(PlayerHuntingTask, (), (taskId, currentCount, targetCount, targetName))

}  // namespace game
