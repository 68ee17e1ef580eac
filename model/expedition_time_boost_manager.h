#pragma once
#include "engine/core/singleton.h"
#include "model/character_ticker.h"

namespace game {

// The expedition-time boost countdown of the played character.
class ExpeditionTimeBoostManager : public CharacterTicker, public engine::FirstLivingInstanceWins<ExpeditionTimeBoostManager> {
protected:
    void OnAwake() override { ClaimInstance(this); }
};

}  // namespace game
