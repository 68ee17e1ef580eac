/*
 * Tracks a kill quest for one monster name. Won encounters raise the count, and starting or
 * clearing a task resets it. Each change ends the same way: the icon is refreshed from the new
 * values and the task is posted as a detached call, so no method here waits for the server's
 * answer.
 */
#include "world/player_hunting_task.h"

#include "battle/encounter.h"
#include "engine/core/log.h"
#include "model/monster_database.h"
#include "model/player_feedback.h"
#include "net/character_repository.h"
#include "world/hunting_task_database.h"

namespace game {

void PlayerHuntingTask::TryToCollectEncounter(const Encounter& encounter) {
    if (taskId <= 0) return;
    HuntingTaskDatabase* tasks = HuntingTaskDatabase::Instance();
    if (tasks == nullptr || tasks->GetById(taskId) == nullptr) {
        engine::Log::Info("HuntingTaskTemplate is null! Id: " + std::to_string(taskId));
        return;
    }
    MonsterDatabase* monsters = MonsterDatabase::Instance();
    // The target is resolved through the monster database first, so a name it does not know counts
    // nothing.
    auto target = monsters ? monsters->GetMonsterByName(targetName) : nullptr;
    if (target == nullptr) return;
    int counted = 0;
    // Null entries are skipped. A count of 4 of 5 plus three matches becomes 7.
    for (const auto& monster : encounter.monsters) {
        if (monster && monster->name == target->name) ++counted;
    }
    if (counted == 0) return;
    currentCount += counted;
    player_feedback::RefreshHuntingTaskIcon();
    engine::Detach(CharacterRepository().UpdateHuntingTask());
}

void PlayerHuntingTask::SetNewTask(int newTaskId, int count, const std::string& monsterName) {
    targetName = monsterName;
    taskId = newTaskId;
    currentCount = 0;
    targetCount = count;
    player_feedback::RefreshHuntingTaskIcon();
    engine::Detach(CharacterRepository().UpdateHuntingTask());
}

void PlayerHuntingTask::Clear() {
    taskId = 0;
    currentCount = 0;
    targetCount = 0;
    targetName.clear();
    player_feedback::RefreshHuntingTaskIcon();
    engine::Detach(CharacterRepository().UpdateHuntingTask());
}

}  // namespace game
