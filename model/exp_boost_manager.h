#pragma once
#include "engine/core/singleton.h"
#include "model/character_ticker.h"

namespace game {

// The double-experience boost countdown of the played character.
class ExpBoostManager : public CharacterTicker, public engine::FirstLivingInstanceWins<ExpBoostManager> {
protected:
    void OnAwake() override { ClaimInstance(this); }
};

}  // namespace game
