#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class BattleBarWidget;
class HpAndManaBarWidget;
class IdleBattleWidget;
class PlayerBattleStatusesWidget;
class PopupBattleResult;
class UiInventoryItem;

// The battle scene's HUD: the player's bars, the weapon and ammunition slots, the idle panel,
// the party's turn displays, the battle bar, the result popup and the player's status icons,
// with the buttons to run away, open the chat and turn the character.
class BattleUiController : public engine::Component {
public:
    engine::Ref<HpAndManaBarWidget> hpAndManaBarWidget;
    engine::Ref<UiInventoryItem> breakableInventoryItemSlot;
    engine::Ref<UiInventoryItem> ammoInventoryItemSlot;
    engine::Ref<engine::GameObject> idleBattleUi;
    engine::Ref<engine::GameObject> partyCurrentTurnBadge;
    engine::Ref<engine::Text> partyCurrentTurnBadgeText;
    engine::Ref<engine::GameObject> playerCurrentTurnWidget;
    engine::Ref<engine::Text> playerCurrentTurnWidgetText;
    engine::Ref<BattleBarWidget> battleBarWidget;
    engine::Ref<PopupBattleResult> popupBattleResult;
    engine::Ref<IdleBattleWidget> idleBattleWidget;
    engine::Ref<PlayerBattleStatusesWidget> playerBattleStatusesWidget;

    // The idle panel exactly in idle play, the party badge exactly in a party battle; outside
    // party battles the second turn display is hidden too.
    void ActivateValidBattleUi();
    // Whose turn it is in a party battle, green on the badge for the player's own turn.
    void SetCurrentTurnText(const std::string& characterName);
    // Both bars from the player's battle state.
    void RefreshHpAndManaWidget();
    // The weapon while it can break and the ammunition while there is one; each slot hidden
    // otherwise.
    void RefreshBreakableInventoryItemSlot();
    // A loss at once, without asking, and back to the main interface.
    void HandleRunAway();
    void HandleOpenChat();
    // The player's character faces the next direction.
    void HandleRotate();
    // The HUD after the battle has been decided.
    void HandleBattleEnd(bool isWin);
};

}  // namespace game
