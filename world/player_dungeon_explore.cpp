/*
 * Tracks one run through a dungeon map: Init starts it, CompleteStep records steps, and the last
 * step completes the map, starts its cooldown, counts towards the daily expedition task and clears
 * the record through Reset. The screen parts, the exploration panel and the map badges, are looked
 * up when needed and skipped when absent.
 */
#include "world/player_dungeon_explore.h"

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "ui/ui_controller.h"
#include "world/daily_task_type.h"
#include "world/dungeon_exploration_panel.h"
#include "world/expedition_group_template.h"
#include "world/expedition_swipe_world_controller.h"
#include "world/map_stage_points_controller.h"

#include <algorithm>

namespace game {

namespace {

MapStagePointsController* CurrentStagePoints() {
    auto* controller = UiController::currentExpeditionSwipeWorldController.get();
    return controller ? controller->mapStagePointsController.get() : nullptr;
}

// Gives the controller only while it is active in the scene, so badges are not refreshed on a
// hidden interface.
UiController* ActiveRegistry() {
    auto* registry = UiController::Instance();
    return registry && registry->gameObject()->activeInHierarchy() ? registry : nullptr;
}

}  // namespace

// Leaves cacheTypes alone. CompleteStep takes the number of steps from it and ignores every step
// while it is empty.
void PlayerDungeonExplore::Init(std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate,
                                std::vector<std::pair<int, int>> path) {
    currentTemplate = std::move(groupTemplate);
    id = currentTemplate ? currentTemplate->uniqId : std::string();
    currentPath = std::move(path);
    completedSteps.clear();
    isAllyFounded = false;
    isActive = true;
}

bool PlayerDungeonExplore::IsCompleted(int stepIndex) const {
    return std::find(completedSteps.begin(), completedSteps.end(), stepIndex) != completedSteps.end();
}

void PlayerDungeonExplore::CompleteStep(int stepIndex) {
    if (!isActive || stepIndex < 0 || stepIndex >= static_cast<int>(cacheTypes.size())) return;
    if (IsCompleted(stepIndex)) return;
    // The ally flag and the encountered monsters belong to a single step, so they are cleared for
    // the next one.
    isAllyFounded = false;
    encounteredMonsters.clear();
    completedSteps.push_back(stepIndex);
    // Indexes are in range and never repeated, so equal sizes mean every step is done, in whatever
    // order: with three steps, 2, 0, 1 finishes on the third.
    if (completedSteps.size() != cacheTypes.size()) return;

    PlayerCharacter* character = PlayerCharacter::Instance();
    // Reset empties the id, and the record may be the character's own.
    const std::string mapId = id;
    if (character) {
        character->mapProgression.Complete(mapId);
        character->timer.SetTime(mapId, engine::DateTime::Now().AddMinutes(CooldownMinutes));
    }
    player_feedback::Toast(CompletedText, NotificationType::Normal);
    if (character) character->dailyTask.TryToCompleteTask(DailyTaskType::Expedition, 1);
    Reset();
    // Comes after the cooldown is set and the record cleared, so the badges are redrawn from the
    // final state.
    if (ActiveRegistry()) {
        if (auto* points = CurrentStagePoints()) points->HardRefreshActiveMapStagePointBadges();
    }
}

void PlayerDungeonExplore::Reset() {
    id.clear();
    currentPath.clear();
    completedSteps.clear();
    cacheTypes.clear();
    encounteredMonsters.clear();
    isAllyFounded = false;
    isActive = false;
    isBattle = false;
    isBossBattle = false;
    currentStepIndex = 0;
    // The record is emptied before the panel closes, so code run by the closing finds no active
    // run. The panel is closed only if it is switched on, even when the controller itself is
    // inactive; the badges below do need an active one.
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->dungeonExplorationPanel.get() : nullptr;
        panel && panel->gameObject()->activeSelf())
        panel->Close();
    if (ActiveRegistry()) {
        if (auto* points = CurrentStagePoints()) points->RefreshActiveMapStagePointBadges();
    }
}

}  // namespace game
