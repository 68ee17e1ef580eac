#pragma once
#include <boost/describe/class.hpp>

namespace game {

// The lobby countdown the party room answers with.
struct GetPartyTimeMessage {
    int timeInSeconds = 0;
};
BOOST_DESCRIBE_STRUCT(GetPartyTimeMessage, (), (timeInSeconds))

}  // namespace game
