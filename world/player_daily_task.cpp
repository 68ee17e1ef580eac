#include "world/player_daily_task.h"

#include "model/player_feedback.h"
#include "net/character_repository.h"

#include <algorithm>

namespace game {

namespace {

void RefreshDailyTaskIcon() {
    player_feedback::RefreshDailyTaskIcon();
}

}  // namespace

void PlayerDailyTask::Init(RandomSource& random) {
    if (isDailyCompleted || currentTask != DailyTaskType::None) return;
    currentTask = DailyTaskType::Expedition;
    progressCurrent = 0;
    progressMax = random.Range(2, 6);
    RefreshDailyTaskIcon();
}

void PlayerDailyTask::TryToCompleteTask(DailyTaskType taskType, int addValue) {
    if (taskType != currentTask) return;
    progressCurrent = std::min(progressCurrent + addValue, progressMax);
    RefreshDailyTaskIcon();
    engine::Detach(CharacterRepository().UpdateDailyTask());
}

}  // namespace game
