/*
 * Runs the daily chain of tasks, one at a time. Init starts it, TryToCompleteTask adds progress,
 * and CompleteTask pays the reward and moves to the next row of kChain, or marks the day done
 * after the last. The state queries compare the enum's numeric values, so the numbers of the task
 * types must rise in the same order as the rows of kChain.
 */
#include "world/player_daily_task.h"

#include "engine/core/log.h"
#include "model/assets_database.h"
#include "model/item_database.h"
#include "model/percent_roulette.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "net/character_repository.h"
#include "ui/popup_controller.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace game {

namespace {

void RefreshDailyTaskIcon() { player_feedback::RefreshDailyTaskIcon(); }

// The goal is drawn from targetFrom up to but not including targetTo: 15 and 51 give 15 to 50.
struct ChainStep {
    DailyTaskType type;
    int targetFrom;
    int targetTo;
    const char* toast;
};

// The chain in order; a claim moves to the next row and toasts the claimed row's text.
constexpr ChainStep kChain[] = {
    {DailyTaskType::Expedition, 2, 6, "Expedition task has been completed!"},
    {DailyTaskType::Crafting, 3, 9, "Crafting task has been completed!"},
    {DailyTaskType::Tavern, 1, 4, "Tavern task has been completed!"},
    {DailyTaskType::Loot, 15, 51, "Loot task has been completed!"},
};

}  // namespace

void PlayerDailyTask::Init(RandomSource& random) {
    if (isDailyCompleted || currentTask != DailyTaskType::None) return;
    currentTask = DailyTaskType::Expedition;
    progressCurrent = 0;
    // These bounds are written out here and not read from the first row of kChain, so a change to
    // the expedition goal has to be made in both places.
    progressMax = random.Range(2, 6);
    RefreshDailyTaskIcon();
}

void PlayerDailyTask::TryToCompleteTask(DailyTaskType taskType, int addValue) {
    if (taskType != currentTask) return;
    // Progress stops at the goal: 4 of 5 with 3 added becomes 5, not 7.
    progressCurrent = std::min(progressCurrent + addValue, progressMax);
    RefreshDailyTaskIcon();
    engine::Detach(CharacterRepository().UpdateDailyTask());
}

// Does not test progress itself; IsCurrentTaskCompleted answers that. The reward must come first
// because RewardPlayer finds its template through currentTask, which the loop then overwrites.
void PlayerDailyTask::CompleteTask(RandomSource& random) {
    RewardPlayer(random);
    const DailyTaskType claimed = currentTask;
    constexpr size_t steps = std::size(kChain);
    for (size_t i = 0; i < steps; ++i) {
        if (kChain[i].type != claimed) continue;
        // Claiming Crafting, for example, starts Tavern with a goal of 1 to 3 and toasts the
        // Crafting text. If no row matches, the task stays as it is and no toast appears.
        if (i + 1 < steps) {
            currentTask = kChain[i + 1].type;
            progressCurrent = 0;
            progressMax = random.Range(kChain[i + 1].targetFrom, kChain[i + 1].targetTo);
        } else {
            progressCurrent = 0;
            progressMax = 0;
            currentTask = DailyTaskType::None;
            isDailyCompleted = true;
        }
        player_feedback::Toast(kChain[i].toast, NotificationType::Normal);
        break;
    }
    RefreshDailyTaskIcon();
    engine::Detach(CharacterRepository().UpdateDailyTask());
}

void PlayerDailyTask::RewardPlayer(RandomSource& random) {
    const AssetsDatabase* assets = AssetsDatabase::Instance();
    auto found = assets ? assets->GetDailyTask(currentTask) : nullptr;
    if (!found) {
        // The chain still moves on: the player did the task.
        engine::Log::Warning("No daily task template of type " +
                             std::to_string(static_cast<int>(DailyTaskType(currentTask))) +
                             "; its claim gives no reward");
        return;
    }
    std::vector<std::shared_ptr<PlayerItem>> won;
    const ItemDatabase* items = ItemDatabase::Instance();
    for (const DailyTaskReward& reward : found->dailyTaskRewards) {
        auto gameItem = items ? items->GetItemByName(reward.itemName) : nullptr;
        if (!gameItem) {
            engine::Log::Warning("A daily task rewards \"" + reward.itemName +
                                 "\", which the item database does not know");
            continue;
        }
        // Each reward has its own roll, so a claim may win several, one or none. Unknown items are
        // skipped before the roll and use up no random value.
        if (!PercentRoulette::Exec(static_cast<float>(reward.chance), random)) continue;
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(gameItem);
        stack->qty = reward.qty;
        won.push_back(std::move(stack));
    }
    // With nothing won, no reward popup is opened.
    if (won.empty()) return;
    if (auto* hub = PopupController::Instance()) hub->ShowPopupReward(std::move(won));
}

bool PlayerDailyTask::IsTaskLockedYet(DailyTaskType taskType) const {
    const DailyTaskType current = currentTask;
    return taskType != current && static_cast<int>(current) < static_cast<int>(taskType);
}

bool PlayerDailyTask::IsCurrentTaskCompleted() const {
    // None has to be excluded: outside the chain both numbers can be 0, and 0 >= 0 would pass as
    // completed.
    return currentTask != DailyTaskType::None && progressCurrent >= progressMax;
}

bool PlayerDailyTask::IsTaskCompletedAndNotCurrent(DailyTaskType taskType) const {
    const DailyTaskType current = currentTask;
    // Covers tasks numbered above the current one: still ahead while the chain runs, so false, and
    // passed once the day is done. The latter needs None to be numbered below the tasks, since
    // currentTask is None by then.
    if (static_cast<int>(current) < static_cast<int>(taskType)) return isDailyCompleted;
    return current != taskType;
}

}  // namespace game
