#include "world/player_tavern.h"

namespace game {

bool PlayerTavern::IsReadyToClaim() const {
    if (!IsQuestInProgress()) return false;
    engine::TimeSpan elapsed = engine::DateTime::Now() - GetQuestStartTime();
    return elapsed >= engine::TimeSpan(0, QUEST_DURATION_MINUTES, 0);
}

}  // namespace game
