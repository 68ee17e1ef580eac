/*
 * Holds the hunting tasks and finds one by a linear scan that skips null entries.
 */
#include "world/hunting_task_database.h"

#include "engine/core/game_object.h"
#include "model/editor_content.h"

namespace game {

// The editor content must already be current when this default constructor runs.
HuntingTaskDatabase::HuntingTaskDatabase() : templates(AsConst(EditorContent::Current()->huntingTasks)) {}

std::shared_ptr<const HuntingTaskTemplate> HuntingTaskDatabase::GetById(int id) const {
    for (const auto& task : templates) {
        if (task && task->id == id) return task;
    }
    return nullptr;
}

void HuntingTaskDatabase::OnAwake() {
    if (ClaimInstance(this)) engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
