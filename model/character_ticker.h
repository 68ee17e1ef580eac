#pragma once
#include "engine/core/component.h"

namespace game {

// A ticker of the played character that lives on the start-up object for the whole run and
// ticks from the first Initialize on.
class CharacterTicker : public engine::Component {
public:
    // Counted ticks since the base data was last posted.
    int playerSaveStacks = 0;

    // Starts the ticker; later calls leave it running as it is.
    void Initialize() {
        if (running_) return;
        playerSaveStacks = 0;
        running_ = true;
    }
    bool IsRunning() const { return running_; }

private:
    bool running_ = false;
};

}  // namespace game
