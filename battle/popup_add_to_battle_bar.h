#pragma once
#include "engine/core/object.h"
#include "ui/game_popup.h"

namespace game {

class InventoryWidget;

// The picker of what to put on a battle bar slot: the bag's runes and potions, and the spells.
class PopupAddToBattleBar : public GamePopup {
public:
    engine::Ref<InventoryWidget> inventoryWidget;

    void OverrideOpen() override { OpenPopup(); }
    void OverrideClose() override { ClosePopup(); }
};

}  // namespace game
