#pragma once
#include "engine/core/component.h"

namespace game {

// A scratch effect that restarts when enabled again while it still shows.
class ClawScratch : public engine::Component {
public:
    static constexpr float RestartSeconds = 0.1f;

    void Enable();

private:
    void _Enable();
};

}  // namespace game
