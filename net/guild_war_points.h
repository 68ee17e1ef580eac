#pragma once
#include <boost/describe/class.hpp>

namespace game {

// The reply of "guild/war-points". The keys are spelt like the Guild members.
struct GuildWarPoints {
    int Flameborn = 0;
    int Frostveil = 0;
};
BOOST_DESCRIBE_STRUCT(GuildWarPoints, (), (Flameborn, Frostveil))

}  // namespace game
