#pragma once
#include "ui/game_popup.h"

namespace game {

// The battle's result with its loot, which the player takes into the bag.
class PopupBattleResult : public GamePopup {
public:
    // Forgets the loot that is left.
    virtual void RefreshAndCleanLoot() {}
    // Stops following the bag.
    virtual void ClearEventListeners() {}
};

}  // namespace game
