#pragma once
#include "battle/battle_bar_view_type.h"
#include "engine/core/component.h"

namespace game {

// The ten slots of the character's active battle bar, in battle and on the inventory's battle
// tab. While enabled it is the registry's `currentBattleBarWidget`, in every scene.
class BattleBarWidget : public engine::Component {
public:
    BattleBarViewType viewType = BattleBarViewType::InInventory;

    // Redraws the slots from the character's battle bar entries.
    void SetInfo() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
