#pragma once
#include "world/active_prop.h"

namespace game {

// A paralysing rock: every enemy still standing is frozen for a while.
class ParalyzeRock : public ActiveProp {
public:
    static constexpr int kIntervalMs = 2000;

protected:
    void OnGetInternal() override;
};

}  // namespace game
