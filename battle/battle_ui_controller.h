#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class BattleBarWidget;
class IdleBattleWidget;
class PopupBattleResult;

// The battle scene's interface: its bars, widgets and popups.
class BattleUiController : public engine::Component {
public:
    engine::Ref<BattleBarWidget> battleBarWidget;
    engine::Ref<IdleBattleWidget> idleBattleWidget;
    engine::Ref<PopupBattleResult> popupBattleResult;

    // Shows the HUD of idle or of manual play.
    void ActivateValidBattleUi() {}
    void RefreshHpAndManaWidget() {}
    void RefreshBreakableInventoryItemSlot() {}
    // The HUD after the battle has been decided.
    void HandleBattleEnd(bool isWin);
};

}  // namespace game
