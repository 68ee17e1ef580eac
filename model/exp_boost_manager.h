#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace game {

// The double-experience boost countdown of the played character. Lives on the start-up object for
// the whole run and ticks from the first Initialize on.
class ExpBoostManager : public engine::Component, public engine::FirstLivingInstanceWins<ExpBoostManager> {
public:
    // Counted ticks since the base data was last posted.
    int playerSaveStacks = 0;

    // Starts the ticker; later calls leave it running as it is.
    void Initialize();
    bool IsRunning() const { return running_; }

protected:
    void OnAwake() override { ClaimInstance(this); }

private:
    bool running_ = false;
};

}  // namespace game
