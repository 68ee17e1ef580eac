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
    // Records a completed map once and posts the list; a known id changes and posts nothing.
    void Complete(const std::string& mapId);
    // Stage 1 of a world is always open; stage s needs stage s - 1 of the same world completed.
    // An id that is not two whole numbers joined by "_" reads as locked (with a warning).
    bool IsMapUnLocked(std::string_view mapId) const;
};
BOOST_DESCRIBE_STRUCT(PlayerMapProgression, (), (completedMaps))

}  // namespace game
