#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// What the server pays for the time away from idle battles.
struct ClaimIdleBattleTimerEntity {
    int rewardSeconds = 0;
    // The time away as the server words it for display.
    std::string humanReadableTimePassed;
};
BOOST_DESCRIBE_STRUCT(ClaimIdleBattleTimerEntity, (), (rewardSeconds, humanReadableTimePassed))

}  // namespace game
