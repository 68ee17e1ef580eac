#pragma once
#include "battle/battle_bar_view_type.h"
#include "battle/popup_spell_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/battle_bar_item.h"
#include "model/game_item.h"
#include "ui/ui_inventory_button_type.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class SpellItemWidget;
class UiInventoryItem;

// One slot of a battle bar. In battle its tap drinks a potion, arms a rune or an aimed spell
// on the grid, or casts a spell; on the inventory's battle tab it opens the slot's popup or the
// picker of an empty slot. It also draws its cooldown overlay and its locked look.
class AttackControl : public engine::Component {
public:
    static constexpr float LockedAlpha = 0.7f;

    // The slot sits on the inventory's battle tab.
    bool inventoryView = false;
    engine::Ref<UiInventoryItem> uiInventoryItem;
    engine::Ref<SpellItemWidget> spellItemWidget;
    engine::Ref<engine::GameObject> itemEmpty;
    // Filled from 1 to 0 while the cooldown runs.
    engine::Ref<engine::Image> overlayImage;
    // Shown while a rune or aimed spell waits for a cell.
    engine::Ref<engine::GameObject> cancelRuneButton;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    BattleBarItem currentBattleBarItem;
    // None for an empty slot and for an item the content does not know.
    std::shared_ptr<const GameItem> currentGameItem;
    BattleBarViewType currentBattleBarViewType = BattleBarViewType::InInventory;
    // The slot's number within its bar, 0 to 9.
    int selectedIndex = 0;
    bool isOverlay = false;
    bool isLocked = false;
    // The slot's own tap and the line that says what it holds ("life potion x3", a spell's
    // name, nothing): the terminal shows it as the button's label.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> slotLabel;

    void SetInfo(const BattleBarItem& battleBarItem, BattleBarViewType viewType, int slotIndex);
    void SetItemInfo(int itemId);
    void SetSpellInfo(const std::string& spellName);
    void SetEmptyItem();
    void Clear();
    UiInventoryButtonType GetItemButtonType() const;
    PopupSpellType GetSpellButtonType() const;
    // The quantity the item view shows.
    int GetItemQty() const;
    bool IsEmpty() const { return currentBattleBarItem.IsEmpty(); }
    void Lock();
    void Unlock();
    // The cooldown: a third of `seconds` in an idle battle.
    void ActivateOverlay(float seconds);
    void OnTap();
    // The slot's action in battle; idle play calls it directly.
    void HandleInBattleAction();
    void RuneAttack(std::shared_ptr<const GameItem> item);
    void UsePotion(std::shared_ptr<const GameItem> item);
    void SpellAttack(const std::string& spellName);
    void CancelRuneAttack();
    void EnableRuneAttackCancelOverlay();
    void DisableRuneAttackCancelOverlay();

protected:
    void OnDisable() override;

private:
    engine::Routine Overlay(float duration);
    void EndOverlay();
    void RefreshLook();

    engine::RoutineHandle overlayRoutine_;
};

// A slot object named `name`: the tap button, the label, the item view "uiInventoryItem", the
// spell view "spellItemWidget", "itemEmpty", "overlayImage", the transparency and the button
// "cancelRuneButton".
engine::GameObject* AttackControlPrefab(engine::GameObject* parent, const std::string& name, bool inventoryView);

}  // namespace game
