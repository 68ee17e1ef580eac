/*
 * Specialises the generic boost ticker for expedition time, with its own counter, icon and posting
 * interval.
 */
#pragma once
#include "engine/core/singleton.h"
#include "model/boost_ticker.h"

namespace game {

// The expedition-time boost countdown of the played character.
class ExpeditionTimeBoostManager : public BoostTicker,
                                   public engine::FirstLivingInstanceWins<ExpeditionTimeBoostManager> {
public:
    static constexpr int kTicksPerPost = 31;

protected:
    void OnAwake() override { ClaimInstance(this); }
    // A reference into the character, so writing to the result changes the stored time itself.
    int& BoostTime(PlayerCharacter& character) const override;
    void ShowIcon(HpManaBar& bar, bool shown) const override;
    int TicksPerPost() const override { return kTicksPerPost; }
};

}  // namespace game
