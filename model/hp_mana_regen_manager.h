#pragma once
#include <functional>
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

    // The gain of a fed tick in a battle being fought, given to the player's battle character.
    // The battle installs it; model code cannot reach the battle.
    static inline std::function<void(int hp, int mana)> incrementPlayerInBattle;

    static constexpr int kFeedPerTick = 2;
    static constexpr int kHpPerTick = 10;
    static constexpr int kManaPerTick = 4;
    static constexpr int kTicksPerPost = 31;

    // Food time as the time it lasts, 1.5 s a unit: "2m:30s" for 100.
    static std::string CalcFeedTimeToHumanTimeString(int feed);

protected:
    void OnAwake() override { ClaimInstance(this); }
    void Tick() override;

private:
    std::vector<HpManaBar*> widgets_;
};

}  // namespace game
