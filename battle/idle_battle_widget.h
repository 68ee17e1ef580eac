#pragma once
#include "engine/core/component.h"

namespace game {

// The idle battle's panel on the HUD.
class IdleBattleWidget : public engine::Component {
public:
    bool isInitialized = false;

    void Initialize() { isInitialized = true; }
};

}  // namespace game
