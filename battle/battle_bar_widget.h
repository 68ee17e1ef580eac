#pragma once
#include "battle/battle_bar_view_type.h"
#include "engine/core/component.h"

namespace game {

// The ten slots of the character's active battle bar, in battle and on the inventory's battle
// tab. While enabled it is the registry's `currentBattleBarWidget`, in every scene.
class BattleBarWidget : public engine::Component {
public:
    BattleBarViewType viewType = BattleBarViewType::InInventory;

    // While locked the slots take no taps (outside the player's turn).
    bool isLocked = false;

    // Redraws the slots from the character's battle bar entries.
    void SetInfo() {}
    void Lock() { isLocked = true; }
    void Unlock() { isLocked = false; }
    void DisableRuneAttackCancelOverlays() {}
    void SetSpellsExhaust() {}
    void SetPotionsExhaust() {}
    void RefreshItemsQty() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
