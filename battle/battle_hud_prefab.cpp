/*
 * Builds the battle HUD under one parent and stores the created widgets in the BattleUiController,
 * which needs them bound before it can show or refresh them.
 */
#include "battle/battle_hud_prefab.h"

#include "battle/battle_start_widget.h"
#include "battle/battle_ui_controller.h"
#include "battle/hp_and_mana_bar_widget.h"
#include "battle/idle_battle_widget.h"
#include "battle/player_battle_statuses_widget.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_inventory_item.h"

#include <string>

namespace game {

namespace {

using engine::GameObject;

// The component is fetched after the object is switched off, so the returned slot stays hidden
// until someone activates it.
UiInventoryItem* HiddenSlot(GameObject* parent, const std::string& name) {
    GameObject* object = UiInventoryItemPrefab(parent, name);
    object->SetActive(false);
    return object->GetComponent<UiInventoryItem>();
}

// A hidden display named `name` holding the label `textName`.
GameObject* TurnDisplay(GameObject* parent, const std::string& name, const std::string& sprite,
                        const std::string& textName, engine::Ref<engine::Text>& text) {
    auto* object = GameObject::Create(name, parent, false);
    object->AddComponent<engine::Image>(sprite);
    text = GameObject::Create(textName, object)->AddComponent<engine::Text>();
    return object;
}

}  // namespace

// Expects a live controller, since its fields are written without a null test. The slots, the idle
// panel and both turn displays start hidden.
void BattleHudPrefab(GameObject* parent, BattleUiController* ui) {
    ui->hpAndManaBarWidget = HpAndManaBarWidgetPrefab(parent);
    ui->breakableInventoryItemSlot = HiddenSlot(parent, "breakableInventoryItemSlot");
    ui->ammoInventoryItemSlot = HiddenSlot(parent, "ammoInventoryItemSlot");

    auto* idle = GameObject::Create("idleBattleUi", parent, false);
    ui->idleBattleUi = idle;
    // Built beneath the idle panel, so it appears and disappears with that panel.
    ui->idleBattleWidget = IdleBattleWidgetPrefab(idle);

    ui->partyCurrentTurnBadge =
        TurnDisplay(parent, "partyCurrentTurnBadge", "party_turn_badge", "partyCurrentTurnBadgeText",
                    ui->partyCurrentTurnBadgeText);
    ui->playerCurrentTurnWidget = TurnDisplay(parent, "playerCurrentTurnWidget", "player_turn_widget",
                                              "playerCurrentTurnWidgetText", ui->playerCurrentTurnWidgetText);
    ui->playerBattleStatusesWidget = PlayerBattleStatusesWidgetPrefab(parent);

    // Click listeners can outlive the controller, so they hold a Ref and test it; a click after it
    // has gone does nothing. Capturing the raw pointer would leave them calling a destroyed
    // object.
    engine::Ref<BattleUiController> self(ui);
    // Takes the handler as a member pointer, so a further button needs one line with its object
    // name and its BattleUiController method.
    auto button = [parent, self](const char* name, void (BattleUiController::*op)()) {
        GameObject::Create(name, parent)->AddComponent<engine::Button>()->onClick.AddListener([self, op] {
            if (BattleUiController* hud = self.get()) (hud->*op)();
        });
    };
    button("HandleRunAway", &BattleUiController::HandleRunAway);
    button("HandleOpenChat", &BattleUiController::HandleOpenChat);
    button("HandleRotate", &BattleUiController::HandleRotate);

    // Nothing is stored for this widget, so the controller gets no reference to it here.
    BattleStartWidgetPrefab(parent);
}

}  // namespace game
