#pragma once
#include "world/completed_quest.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// The won quest stages; entries are appended once and never removed.
struct PlayerQuestLog {
    std::vector<CompletedQuest> completedQuests;
};
BOOST_DESCRIBE_STRUCT(PlayerQuestLog, (), (completedQuests))

}  // namespace game
