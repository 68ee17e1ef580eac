#pragma once
#include "model/character_ticker.h"

namespace game {

class HpManaBar;
class PlayerCharacter;

// A boost countdown: one unit of boost time a tick, its icon on every HP and mana bar while
// it runs, and the base data posted every `TicksPerPost` counted ticks. Battles neither pause
// nor reset the count, and the count is kept from one boost to the next.
class BoostTicker : public CharacterTicker {
protected:
    virtual int& BoostTime(PlayerCharacter& character) const = 0;
    virtual void ShowIcon(HpManaBar& bar, bool shown) const = 0;
    virtual int TicksPerPost() const = 0;

    void Tick() override;

private:
    void ShowIconOnBars(bool shown) const;
};

}  // namespace game
