/*
 * Decides whether a location is still closed to the played character. The checks run in order and
 * the first unmet one locks: previous location's maps, level, then quest chests.
 */
#include "world/swipe_world_location_template.h"

#include "model/player_character.h"

namespace game {

bool SwipeWorldLocationTemplate::IsLocked() const {
    if (requiredLevel == 0 || locationName == "Guild Castle") return false;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (auto previous = prevTemplate.lock()) {
        for (const auto& group : previous->expeditionGroupTemplates) {
            // With no character loaded, any group here already counts as uncompleted; null groups
            // are skipped.
            if (group && !(character && character->mapProgression.IsMapCompleted(group->uniqId))) return true;
        }
    }
    if (!character || character->GetCurrentLevel() < requiredLevel) return true;
    for (const auto& quest : requiredQuests) {
        if (quest && !character->questLog.IsQuestCompleted(quest->id, PlayerQuestLog::kChestStage)) return true;
    }
    return false;
}

}  // namespace game
