#pragma once
#include "engine/core/object.h"
#include "ui/ui_panel.h"

namespace game {

class PopupAddToBattleBar;

// The bag, the equipment and the battle bars.
class InventoryPanel : public UiPanel {
public:
    engine::Ref<PopupAddToBattleBar> popupAddToBattleBar;
    // The battle bar slot the player tapped last, which the add and remove actions fill.
    int tappedBattleBarIndex = 0;

    // Redraws the bag grid and the equipment after the bag changed under it.
    virtual void RefreshInventory() {}
    // Opens the panel on its battle-bar tab.
    virtual void OpenThenShowBattleTab() {}
};

}  // namespace game
