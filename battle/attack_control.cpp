/*
 * Runs one battle bar slot: what it shows, whether it accepts a tap and what the tap does. SetInfo
 * stores the bar entry and picks the item, spell or empty view; a tap later acts on that stored
 * entry, opening a popup or picker on the inventory tab and fighting elsewhere. Potions and spells
 * without a target go straight to the player's battle events, while runes and aimed spells are
 * registered with the grid and wait for a cell or a cancel. The lock and the cooldown are separate
 * flags that both block battle actions, and RefreshLook redraws the button and label when either
 * changes.
 */
#include "battle/attack_control.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/character_base_controller.h"
#include "battle/grid_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/popup_add_to_battle_bar.h"
#include "battle/spell_item_widget.h"
#include "economy/inventory_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "model/game_spell.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "model/spell_database.h"
#include "ui/ui_controller.h"
#include "ui/ui_inventory_item.h"
#include "ui/ui_sound_manager.h"

#include <algorithm>

namespace game {

namespace {

// An idle battle divides cooldowns by this, so 6 seconds become 2.
constexpr float kIdleOverlayShare = 3.0f;

bool IsIdle() {
    MainBattleManager* battle = MainBattleManager::Instance();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    return idle && idle->isIdleBattle;
}

// The rune, potion and spell actions check this first, so a tap before the start or after the end
// of a battle spends and arms nothing.
bool IsBattleRunning() {
    BattleController* controller = BattleController::Instance();
    return controller && controller->isBattleStarted && !controller->isBattleEnd;
}

GridManager* Grid() {
    MainBattleManager* battle = MainBattleManager::Instance();
    return battle ? battle->gridManager.get() : nullptr;
}

void SetVariant(BattleMultiActionButtonType type) {
    MainBattleManager* battle = MainBattleManager::Instance();
    if (AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr) autoBattle->SetVariant(type);
}

// Follows the first entry of the battle's players down to its events. Any missing link gives null,
// which callers must check.
BattleEventsManager* PlayerEvents() {
    MainBattleManager* battle = MainBattleManager::Instance();
    CharacterBaseController* hub = battle && !battle->players.empty() ? battle->players.front().get() : nullptr;
    BattleCharacter* character = hub ? hub->battleCharacter.get() : nullptr;
    return character ? character->battleEventsManager.get() : nullptr;
}

// A stack of one, used both to ask the bag about the item and to tell it how much to remove.
// Passing the slot's own item instead would carry the whole displayed quantity.
std::shared_ptr<PlayerItem> OneOf(const std::shared_ptr<const GameItem>& item) {
    auto unit = std::make_shared<PlayerItem>();
    unit->SetGameItem(item);
    unit->qty = 1;
    return unit;
}

void Show(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

// The entry is stored before a view is chosen, because RefreshLook builds the label from it at the
// end of each branch. An item id above zero wins over a spell name if both are set.
void AttackControl::SetInfo(const BattleBarItem& battleBarItem, BattleBarViewType viewType, int slotIndex) {
    currentBattleBarItem = battleBarItem;
    currentBattleBarViewType = viewType;
    selectedIndex = slotIndex;
    if (battleBarItem.itemId > 0) {
        SetItemInfo(battleBarItem.itemId);
    } else if (battleBarItem.HasSpell()) {
        SetSpellInfo(*battleBarItem.spellName);
    } else {
        SetEmptyItem();
    }
}

void AttackControl::SetItemInfo(int itemId) {
    ItemDatabase* items = ItemDatabase::Instance();
    // Assigned before the check below, so an unknown id also drops the previous item and a tap
    // cannot use it.
    currentGameItem = items ? items->GetItemById(itemId) : nullptr;
    UiInventoryItem* view = uiInventoryItem.get();
    // An item the content does not know shows as an empty slot.
    if (!currentGameItem || !view) {
        SetEmptyItem();
        return;
    }
    auto shown = std::make_shared<PlayerItem>();
    shown->SetGameItem(currentGameItem);
    PlayerCharacter* character = PlayerCharacter::Instance();
    // The count is read from the bag at this moment. GetItemQty later reads it back through the
    // view and does not ask the bag again.
    shown->qty = character ? character->playerInventory.GetItemQty(*shown) : 0;
    if (engine::GameObject* empty = itemEmpty.get()) empty->SetActive(false);
    Show(spellItemWidget.get(), false);
    Show(view, true);
    view->SetInfo(shown, GetItemButtonType());
    view->ForceEnableQtyLabelEvenIsOnlyOneQty();
    RefreshLook();
}

void AttackControl::SetSpellInfo(const std::string& spellName) {
    SpellDatabase* spells = SpellDatabase::Instance();
    std::shared_ptr<const GameSpell> spell = spells ? spells->GetByName(spellName) : nullptr;
    SpellItemWidget* view = spellItemWidget.get();
    if (!spell || !view) {
        SetEmptyItem();
        return;
    }
    // The three views share one place, so each setter shows its own and hides the other two.
    if (engine::GameObject* empty = itemEmpty.get()) empty->SetActive(false);
    Show(uiInventoryItem.get(), false);
    Show(view, true);
    view->SetInfo(spell, GetSpellButtonType());
    RefreshLook();
}

// Changes only what is visible. The stored entry stays, so a slot with an unknown item keeps its
// id; Clear resets the entry itself.
void AttackControl::SetEmptyItem() {
    if (engine::GameObject* empty = itemEmpty.get()) empty->SetActive(true);
    Show(uiInventoryItem.get(), false);
    Show(spellItemWidget.get(), false);
    RefreshLook();
}

void AttackControl::Clear() {
    if (UiInventoryItem* view = uiInventoryItem.get()) view->Clear();
    if (SpellItemWidget* view = spellItemWidget.get()) view->Clear();
    // A cleared slot holds nothing: a tap on it must not act on what it showed before.
    currentBattleBarItem = BattleBarItem{};
    currentGameItem.reset();
    // Comes last because it redraws the label, which must already see the empty entry.
    SetEmptyItem();
}

UiInventoryButtonType AttackControl::GetItemButtonType() const {
    return inventoryView ? UiInventoryButtonType::RemoveFromBattleBar : UiInventoryButtonType::PreviewOnly;
}

PopupSpellType AttackControl::GetSpellButtonType() const {
    return inventoryView ? PopupSpellType::RemoveFromBattleBar : PopupSpellType::PreviewOnly;
}

int AttackControl::GetItemQty() const {
    UiInventoryItem* view = uiInventoryItem.get();
    return view && view->currentPlayerItem ? view->currentPlayerItem->qty : 0;
}

// Independent of the cooldown: the button works only when neither flag is set, so Unlock during a
// cooldown restores the full opacity but not the tap.
void AttackControl::Lock() {
    isLocked = true;
    if (engine::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(LockedAlpha);
    RefreshLook();
}

void AttackControl::Unlock() {
    isLocked = false;
    if (engine::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1);
    RefreshLook();
}

void AttackControl::ActivateOverlay(float seconds) {
    // A new cooldown replaces the running one. If the old routine went on, it would reach its end
    // first and free the slot too early.
    if (overlayRoutine_.IsRunning()) StopRoutine(overlayRoutine_);
    isOverlay = true;
    if (engine::Image* overlay = overlayImage.get()) {
        overlay->SetFillAmount(1);
        overlay->gameObject()->SetActive(true);
    }
    RefreshLook();
    float duration = IsIdle() ? seconds / kIdleOverlayShare : seconds;
    // isOverlay is already true here, so one of the two branches must lead to EndOverlay or the
    // slot would refuse battle actions from then on.
    if (gameObject()->activeInHierarchy()) {
        overlayRoutine_ = StartRoutine(Overlay(duration));
    } else {
        // No routine runs on a hidden slot; it would stay exhausted for good.
        EndOverlay();
    }
}

engine::Routine AttackControl::Overlay(float duration) {
    float elapsed = 0;
    // The fill is the share of time left: after 1 of 4 seconds it is 0.75. The last frame usually
    // overshoots, and the clamp keeps 4.1 of 4 seconds from giving a negative fill. A duration of
    // zero or less skips the loop, so the division never meets a zero.
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        if (engine::Image* overlay = overlayImage.get())
            overlay->SetFillAmount(std::clamp(1.0f - elapsed / duration, 0.0f, 1.0f));
    }
    EndOverlay();
}

// The common end of a cooldown that ran out, was cut off by hiding the slot, or could not start on
// a hidden one. The flag is cleared before RefreshLook, which would otherwise leave the button
// disabled.
void AttackControl::EndOverlay() {
    if (engine::Image* overlay = overlayImage.get()) {
        overlay->SetFillAmount(0);
        overlay->gameObject()->SetActive(false);
    }
    isOverlay = false;
    RefreshLook();
}

void AttackControl::OnDisable() {
    // A hidden slot's routine stops: its cooldown ends with it instead of never.
    if (isOverlay) EndOverlay();
}

void AttackControl::OnTap() {
    if (UiSoundManager* sounds = UiSoundManager::Instance()) sounds->PlayClose();
    // Outside the inventory tab the tap is a battle action. The rest of the method only opens
    // popups and uses nothing up.
    if (!inventoryView) {
        HandleInBattleAction();
        return;
    }
    UiController* registry = UiController::Instance();
    InventoryPanel* panel = registry ? registry->inventoryPanel.get() : nullptr;
    PlayerCharacter* character = PlayerCharacter::Instance();
    int active = character ? character->playerBattleConfig.activeBattleBar : 0;
    // Turns the slot and the active bar into one index across bars of ten: slot 3 on bar 2 gives
    // 23, and on bar 0 it stays 3. It is set before a popup or picker opens, so that it already
    // names the tapped slot by then.
    if (panel) panel->tappedBattleBarIndex = active <= 0 ? selectedIndex : selectedIndex + active * 10;
    if (currentBattleBarItem.itemId > 0) {
        if (UiInventoryItem* view = uiInventoryItem.get(); view && currentGameItem) view->OpenPopup();
    } else if (currentBattleBarItem.HasSpell()) {
        // The spell view handles its own tap; its button type was chosen in SetSpellInfo.
        if (SpellItemWidget* view = spellItemWidget.get()) view->OnTap();
    } else if (PopupAddToBattleBar* picker = panel ? panel->popupAddToBattleBar.get() : nullptr) {
        picker->OverrideOpen();
    }
}

void AttackControl::HandleInBattleAction() {
    // Checked here and not left to the disabled button, because idle play calls this method
    // without a tap.
    if (isOverlay || isLocked) return;
    if (currentBattleBarItem.itemId > 0) {
        // An unknown item or a shown quantity of zero does nothing. Items that are neither rune
        // nor potion also pass through without effect.
        if (!currentGameItem || GetItemQty() <= 0) return;
        if (currentGameItem->IsRune()) {
            RuneAttack(currentGameItem);
        } else if (currentGameItem->IsPotion()) {
            UsePotion(currentGameItem);
        }
    } else if (currentBattleBarItem.HasSpell()) {
        SpellAttack(*currentBattleBarItem.spellName);
    }
}

// Only arms the rune. It is not cast or taken from the bag here; the grid holds it until a cell is
// chosen.
void AttackControl::RuneAttack(std::shared_ptr<const GameItem> item) {
    if (!IsBattleRunning() || !item) return;
    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) bar->EnableRuneAttackCancelOverlays();
    if (GridManager* grid = Grid()) {
        // Registered before the cells are shown, so a cell that can be tapped already has a rune
        // to cast.
        grid->RegisterRuneToCastOnAttackableGridCellTap(item);
        grid->ShowRuneAttackableCells();
    }
    SetVariant(BattleMultiActionButtonType::Rune);
}

void AttackControl::UsePotion(std::shared_ptr<const GameItem> item) {
    if (!IsBattleRunning() || !item) return;
    // The unit leaves the bag only when the potion is drunk, and only if the bag still holds one.
    PlayerCharacter* character = PlayerCharacter::Instance();
    BattleEventsManager* events = PlayerEvents();
    std::shared_ptr<PlayerItem> unit = OneOf(item);
    // Everything that could stop the potion is checked before the removal, so a missing character
    // or missing events cost no unit. The bag is asked again because the count in the view may be
    // out of date.
    if (!character || !events || character->playerInventory.GetItemQty(*unit) < 1) return;
    character->playerInventory.RemoveFromInventory(unit);
    events->UsePotion(*item);
}

void AttackControl::SpellAttack(const std::string& spellName) {
    if (!IsBattleRunning()) return;
    SpellDatabase* spells = SpellDatabase::Instance();
    std::shared_ptr<const GameSpell> spell = spells ? spells->GetBySpellName(spellName) : nullptr;
    if (!spell) return;
    // A spell of any other type needs no cell and is cast at once. A TARGET spell follows the same
    // path as a rune: cancel overlays, registration, cells, then the Rune variant of the action
    // button.
    if (spell->type != "TARGET") {
        if (BattleEventsManager* events = PlayerEvents()) events->CastSpell(spell);
        return;
    }
    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) bar->EnableRuneAttackCancelOverlays();
    if (GridManager* grid = Grid()) {
        grid->RegisterSpellToCastOnAttackableGridCellTap(spell);
        grid->ShowRuneAttackableCells();
    }
    SetVariant(BattleMultiActionButtonType::Rune);
}

// Takes back what RuneAttack or an aimed SpellAttack set up: the cells, the cancel overlays and
// the action button's variant. Without a current bar, the slot can only hide its own cancel
// button.
void AttackControl::CancelRuneAttack() {
    if (GridManager* grid = Grid()) grid->ClearAttackableCells();
    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) bar->DisableRuneAttackCancelOverlays();
    else DisableRuneAttackCancelOverlay();
    SetVariant(BattleMultiActionButtonType::BaseAttack);
}

void AttackControl::EnableRuneAttackCancelOverlay() {
    if (engine::GameObject* cancel = cancelRuneButton.get()) cancel->SetActive(true);
}

void AttackControl::DisableRuneAttackCancelOverlay() {
    if (engine::GameObject* cancel = cancelRuneButton.get()) cancel->SetActive(false);
}

void AttackControl::RefreshLook() {
    if (engine::Button* tap = button.get()) tap->SetInteractable(!isLocked && !isOverlay);
    engine::Text* label = slotLabel.get();
    if (!label) return;
    std::string text;
    // The quantity comes from the item view, so the view must hold an item as well as the slot. If
    // neither an item nor a spell qualifies, the text stays empty and still replaces the old
    // label.
    if (currentBattleBarItem.itemId > 0 && currentGameItem && uiInventoryItem && uiInventoryItem->currentPlayerItem) {
        text = currentGameItem->name + " x" + std::to_string(GetItemQty());
    } else if (SpellItemWidget* view = spellItemWidget.get();
               currentBattleBarItem.HasSpell() && view && view->currentGameSpell) {
        text = view->currentGameSpell->name;
    }
    label->SetText(text);
}

engine::GameObject* AttackControlPrefab(engine::GameObject* parent, const std::string& name, bool inventoryView) {
    using engine::GameObject;
    auto* root = GameObject::Create(name, parent);
    auto* control = root->AddComponent<AttackControl>();
    control->inventoryView = inventoryView;
    // First in the subtree, so that the terminal reads it as the slot's label.
    control->slotLabel = GameObject::Create("slotLabel", root)->AddComponent<engine::Text>();
    control->uiInventoryItem = UiInventoryItemPrefab(root, "uiInventoryItem", false, false)->GetComponent<UiInventoryItem>();
    control->spellItemWidget = SpellItemWidgetPrefab(root, "spellItemWidget")->GetComponent<SpellItemWidget>();
    control->itemEmpty = GameObject::Create("itemEmpty", root);
    control->overlayImage = GameObject::Create("overlayImage", root, false)->AddComponent<engine::Image>();
    control->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    // The click handlers hold this reference and not the raw pointer, so a click that arrives
    // after the control is gone finds null and does nothing.
    engine::Ref<AttackControl> self(control);
    auto* cancel = GameObject::Create("cancelRuneButton", root, false);
    cancel->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* c = self.get()) c->CancelRuneAttack();
    });
    control->cancelRuneButton = cancel;
    control->button = root->AddComponent<engine::Button>();
    control->button->onClick.AddListener([self] {
        if (auto* c = self.get()) c->OnTap();
    });
    // Must follow the wiring above, since it switches the views and refreshes the button and label
    // through those references.
    control->SetEmptyItem();
    return root;
}

}  // namespace game
