/*
 * Specialises the generic boost ticker through overrides that supply the counter, the icon and the
 * posting interval.
 */
#pragma once
#include "engine/core/singleton.h"
#include "model/boost_ticker.h"

namespace game {

// The double-experience boost countdown of the played character.
class ExpBoostManager : public BoostTicker, public engine::FirstLivingInstanceWins<ExpBoostManager> {
public:
    static constexpr int kTicksPerPost = 36;

protected:
    void OnAwake() override { ClaimInstance(this); }
    // Returned by reference, so the caller can change the character's counter in place.
    int& BoostTime(PlayerCharacter& character) const override;
    void ShowIcon(HpManaBar& bar, bool shown) const override;
    int TicksPerPost() const override { return kTicksPerPost; }
};

}  // namespace game
