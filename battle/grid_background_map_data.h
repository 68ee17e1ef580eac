#pragma once
#include <string>

namespace game {

// One grid background: the encounter's background key and the sprite its tiles show.
struct GridBackgroundMapData {
    std::string key;
    std::string sprite;
};

}  // namespace game
