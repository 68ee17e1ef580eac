#pragma once
#include <boost/describe/class.hpp>

namespace game {

// One quest log entry: a won stage of an expedition quest.
struct CompletedQuest {
    int questId = 0;
    // The won stage (1..n), or 99 for the claimed quest chest.
    int stageIndex = 0;

    friend bool operator==(const CompletedQuest&, const CompletedQuest&) = default;
};
BOOST_DESCRIBE_STRUCT(CompletedQuest, (), (questId, stageIndex))

}  // namespace game
