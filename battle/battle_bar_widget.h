#pragma once
#include "battle/battle_bar_view_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

#include <vector>

namespace game {

class AttackControl;

// The ten slots of the character's active battle bar, in battle and on the inventory's battle
// tab, with the four bar switches. While enabled it is the registry's `currentBattleBarWidget`,
// in every scene.
class BattleBarWidget : public engine::Component {
public:
    static constexpr float InactiveSwitchAlpha = 0.65f;
    static constexpr int SpellExhaustSeconds = 2;
    static constexpr int ItemExhaustSeconds = 1;

    BattleBarViewType viewType = BattleBarViewType::InInventory;
    std::vector<engine::Ref<AttackControl>> attackControls;
    // One per bar, 0 to 3.
    std::vector<engine::Ref<engine::CanvasGroup>> switchBattleBarIconCgs;

    // While locked the slots take no taps (outside the player's turn).
    bool isLocked = false;

    const std::vector<engine::Ref<AttackControl>>& AttackControls() const { return attackControls; }

    // Redraws the slots from the character's active bar; nothing without a character.
    void SetInfo();
    void EnableValidBattleBarIcon();
    void DisableAllSwitchBarCgs();
    // Shows another bar and posts the choice without waiting; the bar already shown: nothing.
    void SwitchBattleBar(int active);
    // Each slot drawn again from the active bar (after a potion or rune changed the bag).
    void RefreshItemsQty();
    void Lock();
    void Unlock();
    void EnableRuneAttackCancelOverlays();
    void DisableRuneAttackCancelOverlays();
    // After a spell or rune: the spell slots' and rune slots' cooldowns.
    void SetSpellsExhaust();
    // After a potion: the potion slots' cooldowns.
    void SetPotionsExhaust();

protected:
    void OnEnable() override;
    void OnStart() override { SetInfo(); }
    void OnDisable() override;
};

}  // namespace game
