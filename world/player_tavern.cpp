/*
 * Times a tavern quest from its stored start and holds the rewards it will pay, copied from the
 * quest when it starts.
 */
#include "world/player_tavern.h"

#include "world/tavern_quest.h"

namespace game {

bool PlayerTavern::IsReadyToClaim() const {
    if (!IsQuestInProgress()) return false;
    engine::TimeSpan elapsed = engine::DateTime::Now() - GetQuestStartTime();
    return elapsed >= engine::TimeSpan(0, QUEST_DURATION_MINUTES, 0);
}

void PlayerTavern::SetQuestStartTime(engine::DateTime startTime, const TavernQuest& tavernQuest) {
    expReward = tavernQuest.exp;
    soulPointsReward = tavernQuest.soulPoints;
    questTypeValue = static_cast<int>(tavernQuest.type);
    rewardValue = tavernQuest.value;
    SetQuestStartTime(startTime);
}

void PlayerTavern::Reset() {
    questStartTimeTicks = 0;
    expReward = 0;
    soulPointsReward = 0;
    rewardValue = 0;
    // Writes the same minimum tick value that IsQuestInProgress compares against, so the quest
    // reads as not running.
    SetQuestStartTime(engine::DateTime::MinValue());
}

}  // namespace game
