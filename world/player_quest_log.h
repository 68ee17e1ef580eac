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
    std::vector<CompletedQuest> completedQuests;

    // Records a won stage once and posts the log; a battle that is no quest stage (no quest or
    // no stage) records nothing.
    void CompleteQuest(const std::shared_ptr<const ExpeditionQuestTemplate>& expeditionQuestTemplate,
                       const std::shared_ptr<const ExpeditionQuestStage>& expeditionQuestStage);
};
BOOST_DESCRIBE_STRUCT(PlayerQuestLog, (), (completedQuests))

}  // namespace game
