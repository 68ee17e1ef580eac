#pragma once
#include "engine/core/singleton.h"
#include "model/character_ticker.h"

namespace game {

// Food regeneration of the played character.
class HpManaRegenManager : public CharacterTicker, public engine::FirstLivingInstanceWins<HpManaRegenManager> {
protected:
    void OnAwake() override { ClaimInstance(this); }
};

}  // namespace game
