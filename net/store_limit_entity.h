#pragma once
#include <boost/describe/class.hpp>

namespace game {

// How many of one token-store item the character has bought today.
struct StoreLimitEntity {
    int itemId = 0;
    int totalBought = 0;
};
BOOST_DESCRIBE_STRUCT(StoreLimitEntity, (), (itemId, totalBought))

}  // namespace game
