#pragma once
#include "world/active_prop.h"

namespace game {

// A healing rock: the living player's HP and mana back to full.
class HealRockActiveProp : public ActiveProp {
protected:
    void OnGetInternal() override;
};

}  // namespace game
