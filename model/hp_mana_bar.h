#pragma once

namespace game {

// What the regeneration ticker drives on each HP and mana bar of the interface; a bar registers
// itself with the ticker while it is enabled.
class HpManaBar {
public:
    virtual ~HpManaBar() = default;
    // The food icon shown, its time slider from 0 to the most food time at `feedTime`.
    virtual void ShowFeedTime(int feedTime) = 0;
    virtual void HideFeedTime() {}
    virtual void ShowExpBoostIcon(bool shown) { (void)shown; }
    virtual void ShowExpeditionTimeBoostIcon(bool shown) { (void)shown; }
    virtual void RefreshWithPlayerCharacterState() = 0;
    virtual void RefreshWithBattleState() = 0;
};

}  // namespace game
