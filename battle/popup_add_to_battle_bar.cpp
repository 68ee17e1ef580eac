/*
 * Offers spells and bag items in one popup: opening first refills both widgets and then shows the
 * popup, so it does not appear with old contents.
 */
#include "battle/popup_add_to_battle_bar.h"

#include "battle/spells_widget.h"
#include "economy/inventory_widget.h"
#include "engine/core/game_object.h"

namespace game {

void PopupAddToBattleBar::SetInfo() {
    // Either widget may be missing; the other is still filled.
    if (auto* spells = spellsWidget.get()) spells->SetInfo();
    if (auto* bag = inventoryWidget.get()) bag->SetInfoBattleBar();
}

void PopupAddToBattleBar::OverrideOpen() {
    SetInfo();
    OpenPopup();
}

void PopupAddToBattleBar::OverrideClose() { ClosePopup(); }

PopupAddToBattleBar* PopupAddToBattleBarPrefab(engine::GameObject* parent, const std::string& name, int spellIcons) {
    auto* popup = BuildPopup<PopupAddToBattleBar>(parent, name);
    popup->spellsWidget = SpellsWidgetPrefab(popup->gameObject(), "spellsWidget", spellIcons)->GetComponent<SpellsWidget>();
    popup->inventoryWidget =
        InventoryWidgetPrefab(popup->gameObject(), "inventoryWidget", InventoryWidgetType::AddToBattleBarPopup)
            ->GetComponent<InventoryWidget>();
    return popup;
}

}  // namespace game
