#include "world/player_quest_log.h"

#include "net/character_repository.h"
#include "world/expedition_quest_template.h"

#include <algorithm>

namespace game {

void PlayerQuestLog::CompleteQuest(const std::shared_ptr<const ExpeditionQuestTemplate>& expeditionQuestTemplate,
                                   const std::shared_ptr<const ExpeditionQuestStage>& expeditionQuestStage) {
    if (!expeditionQuestTemplate || !expeditionQuestStage) return;
    CompletedQuest entry{expeditionQuestTemplate->id, expeditionQuestStage->stageIndex};
    if (std::find(completedQuests.begin(), completedQuests.end(), entry) != completedQuests.end()) return;
    completedQuests.push_back(entry);
    engine::Detach(CharacterRepository().UpdateQuestLog());
}

}  // namespace game
