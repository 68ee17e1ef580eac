#pragma once
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "model/character_ticker.h"

namespace game {

class HpManaBar;

// Food regeneration of the played character, and the HP and mana bars it redraws.
class HpManaRegenManager : public CharacterTicker, public engine::FirstLivingInstanceWins<HpManaRegenManager> {
public:
    // Each bar once; a bar unregisters before it goes away.
    void RegisterHpManaWidget(HpManaBar* widget);
    void UnregisterHpManaWidget(HpManaBar* widget);
    const std::vector<HpManaBar*>& GetActiveWidgets() const { return widgets_; }

    // While the character has food time: every bar shows it.
    void RefreshProgressIcons();
    // Every bar redrawn from the character, or from the battle while one is being fought.
    void RefreshActiveWidgets();

    // Food time as the time it lasts, 1.5 s a unit: "2m:30s" for 100.
    static std::string CalcFeedTimeToHumanTimeString(int feed);

protected:
    void OnAwake() override { ClaimInstance(this); }

private:
    std::vector<HpManaBar*> widgets_;
};

}  // namespace game
