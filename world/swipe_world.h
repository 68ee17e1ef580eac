#pragma once
#include "engine/core/component.h"

namespace game {

// The locations of the world to swipe between.
class SwipeWorld : public engine::Component {
public:
    // Shows the location of that index.
    virtual void SetActiveScreen(int screenIndex) { currentScreenIndex = screenIndex; }
    // Asks the server for other players' PvP camps on the location shown.
    virtual void TryToGetPvpPlayersOnLocation() {}

    int currentScreenIndex = 0;
};

}  // namespace game
