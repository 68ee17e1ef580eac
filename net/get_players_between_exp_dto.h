#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The body of "character/get-players-between-exp": other characters within an experience range.
struct GetPlayersBetweenExpDto {
    // The asking character, left out of the answer.
    std::string instigatorId;
    int lowExp = 0;
    int highExp = 0;
    int maxCount = 0;
};
BOOST_DESCRIBE_STRUCT(GetPlayersBetweenExpDto, (), (instigatorId, lowExp, highExp, maxCount))

}  // namespace game
