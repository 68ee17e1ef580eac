#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "model/hp_mana_bar.h"

#include <string>

namespace game {

// The player's HP and mana bars with their numbers, and the food and boost icons the
// regeneration and boost tickers drive; on the battle HUD and on main-interface screens.
// While enabled it is one of the bars the regeneration ticker redraws.
class HpAndManaBarWidget : public engine::Component, public HpManaBar {
public:
    // The most food time a character holds: the food slider's end.
    static constexpr int MaxFeedTime = 300;

    engine::Ref<engine::ProgressBar> hpBar;
    engine::Ref<engine::ProgressBar> manaBar;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Text> manaText;
    engine::Ref<engine::GameObject> feedIcon;
    engine::Ref<engine::Slider> feedIconTimeSlider;
    engine::Ref<engine::GameObject> expBoostIcon;
    engine::Ref<engine::GameObject> expeditionTimeBoostIcon;

    // The bar at `current` of `max` (empty for a maximum of 0 or less), the label `current`.
    void RefreshHp(int currentHp, int maxHp);
    void RefreshMana(int currentMana, int maxMana);
    void RefreshWithPlayerCharacterState() override;
    // From the player's state in the battle being fought; nothing outside one.
    void RefreshWithBattleState() override;

    void ShowFeedTime(int feedTime) override;
    void HideFeedTime() override;
    void ShowExpBoostIcon(bool shown) override;
    void ShowExpeditionTimeBoostIcon(bool shown) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The widget object named `name`: both bars with their labels, the food icon with its slider
// and the two boost icons, hidden.
HpAndManaBarWidget* HpAndManaBarWidgetPrefab(engine::GameObject* parent, const std::string& name = "hpAndManaBarWidget");

}  // namespace game
