#pragma once
#include "engine/core/singleton.h"
#include "model/character_ticker.h"

namespace game {

// Food regeneration of the played character.
class HpManaRegenManager : public CharacterTicker, public engine::FirstLivingInstanceWins<HpManaRegenManager> {
public:
    // Redraws the shown HP and mana widgets from the character (or its battle state).
    void RefreshActiveWidgets() {}

protected:
    void OnAwake() override { ClaimInstance(this); }
};

}  // namespace game
