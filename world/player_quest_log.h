#pragma once
#include "world/completed_quest.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <vector>

namespace game {

struct ExpeditionQuestStage;
struct ExpeditionQuestTemplate;

// The won quest stages; entries are appended once and never removed.
struct PlayerQuestLog {
    // The stage index that records a claimed quest chest.
    static constexpr int kChestStage = 99;

    std::vector<CompletedQuest> completedQuests;

    bool IsQuestCompleted(int questId, int stageIndex) const;
    // The highest recorded stage of the quest, 0 for none, 99 once its chest is claimed.
    int GetCurrentQuestStep(int questId) const;
    // Records a won stage once and posts the log; a battle that is no quest stage (no quest or
    // no stage) records nothing.
    void CompleteQuest(const std::shared_ptr<const ExpeditionQuestTemplate>& expeditionQuestTemplate,
                       const std::shared_ptr<const ExpeditionQuestStage>& expeditionQuestStage);
    // Opens the reward chest of the quest, then records the chest and posts the log; a claimed
    // chest is refused with a warning.
    void ClaimQuestChest(const ExpeditionQuestTemplate& expeditionQuestTemplate);
};
BOOST_DESCRIBE_STRUCT(PlayerQuestLog, (), (completedQuests))

}  // namespace game
