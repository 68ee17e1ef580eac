#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// Editor-made race entry: the icon shown for the monsters of that race.
struct MonsterRaceConfig {
    // The race name exactly as the monster file writes it.
    std::string race;
    // Sprite name.
    std::string icon;
};
BOOST_DESCRIBE_STRUCT(MonsterRaceConfig, (), (race, icon))

}  // namespace game
