#pragma once
#include <boost/describe/class.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The completed expedition groups, by map id ("{world}_{stage}"); appended once, never removed.
struct PlayerMapProgression {
    std::vector<std::string> completedMaps;

    bool IsMapCompleted(std::string_view mapId) const {
        return std::find(completedMaps.begin(), completedMaps.end(), mapId) != completedMaps.end();
    }
};
BOOST_DESCRIBE_STRUCT(PlayerMapProgression, (), (completedMaps))

}  // namespace game
