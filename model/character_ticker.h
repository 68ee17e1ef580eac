#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// A ticker of the played character that lives on the start-up object for the whole run and
// ticks from the first Initialize on, on the engine's clock, so it goes on through scene loads
// and battles.
class CharacterTicker : public engine::Component {
public:
    static constexpr float kTickSeconds = 3.f;

    // Counted ticks since the base data was last posted.
    int playerSaveStacks = 0;

    // Starts the ticker; later calls leave it running as it is.
    void Initialize() {
        if (running_) return;
        playerSaveStacks = 0;
        running_ = true;
        routine_ = StartRoutine(Run());
    }
    bool IsRunning() const { return running_; }

protected:
    // One wake of the ticker; the character is read afresh each time.
    virtual void Tick() {}

private:
    engine::Routine Run() {
        while (true) {
            co_await engine::WaitSeconds(kTickSeconds);
            Tick();
        }
    }

    bool running_ = false;
    engine::RoutineHandle routine_;
};

}  // namespace game
