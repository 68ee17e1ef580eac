#pragma once
#include "engine/core/component.h"

namespace game {

// Uses up the charges of worn items. Held by the start-up object; the main interface starts it,
// and once started it runs for the rest of the app run.
class ChargesSystem : public engine::Component {
public:
    // Charges used since the inventory was last posted.
    int playerSaveCounter = 0;

    // Starts the ticker; later calls leave it running as it is.
    void Initialize();
    bool IsRunning() const { return running_; }

private:
    bool running_ = false;
};

}  // namespace game
