/*
 * Draws the character screen: nine worn-item slots, the bag grid, the figure with its hair editor,
 * and a battle-bar tab. BuildInventoryPanelParts fills the refs; opening then redraws the slots,
 * figure and grid from PlayerCharacter before the base panel opens. While the panel is enabled,
 * equip and unequip events redraw the slots and the figure only, because the grid subscribes to
 * bag events itself. A hair choice stays in the editor until a second tap on the edit button
 * copies it to the character and sends it.
 */
#include "economy/inventory_panel.h"

#include "battle/battle_bar_prefab.h"
#include "battle/popup_add_to_battle_bar.h"
#include "economy/inventory_widget.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "model/editor_content.h"
#include "model/player_character.h"
#include "model/player_events.h"
#include "net/character_repository.h"
#include "ui/base_character_avatar.h"
#include "ui/character_creator_controller.h"
#include "ui/popup_controller.h"
#include "ui/tab_menu_widget.h"
#include "ui/ui_inventory_item.h"

namespace game {

void InventoryPanel::OnEnable() {
    // The listener keeps a Ref and asks it again at each event, so an event that finds no panel
    // does nothing.
    engine::Ref<InventoryPanel> self(this);
    auto redraw = [self](const std::shared_ptr<PlayerItem>& item) {
        if (auto* p = self.get()) p->RefreshAfterItemWillBeAddedToInventoryOrEq(item);
    };
    // Zero means "not subscribed". Without the test, a second OnEnable would add another listener
    // and overwrite the id needed to remove the first.
    if (equipListener_ == 0) equipListener_ = PlayerEvents::AddToEq.Subscribe(redraw);
    if (unequipListener_ == 0) unequipListener_ = PlayerEvents::RemoveFromEq.Subscribe(redraw);
    if (auto* character = PlayerCharacter::Instance())
        character->SetTutorialStep(TutorialStep::TutorialClassWasDisplayed, TutorialStep::TutorialExpeditionWasDisplayed,
                                   false, [] {
                                       if (auto* hub = PopupController::Instance()) hub->ShowTutorialClassPopup();
                                   });
}

// OnDestroy runs this too, possibly after a disable. The ids go back to zero so that the second
// run unsubscribes nothing and a later OnEnable can subscribe again.
void InventoryPanel::OnDisable() {
    if (equipListener_ != 0) PlayerEvents::AddToEq.Unsubscribe(equipListener_);
    if (unequipListener_ != 0) PlayerEvents::RemoveFromEq.Unsubscribe(unequipListener_);
    equipListener_ = unequipListener_ = 0;
}

void InventoryPanel::SetEquipment() {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    const PlayerInventory& bag = character->playerInventory;
    // The rows hold addresses, so no item pointer is copied and each slot shows what the inventory
    // holds now. A new slot needs a row here and one in BuildInventoryPanelParts.
    const std::pair<engine::Ref<UiInventoryItem>*, const std::shared_ptr<PlayerItem>*> slots[] = {
        {&helmetSlot, &bag.helmetEqItem}, {&armorSlot, &bag.armorEqItem},   {&legsSlot, &bag.legsEqItem},
        {&bootsSlot, &bag.bootsEqItem},   {&ringSlot, &bag.ringEqItem},     {&amuletSlot, &bag.amuletEqItem},
        {&weaponSlot, &bag.weaponEqItem}, {&shieldSlot, &bag.shieldEqItem}, {&ammoSlot, &bag.ammoEqItem}};
    for (const auto& [slot, item] : slots) {
        auto* s = slot->get();
        if (s == nullptr) continue;
        // An empty place must be cleared explicitly, or the slot would go on showing the item that
        // was taken off.
        if (*item != nullptr)
            s->SetInfo(*item, UiInventoryButtonType::EqSlot);
        else
            s->Clear();
    }
    if (auto* avatar = baseCharacterAvatar.get()) avatar->AppendPlayerEq();
}

// Edit mode ends first. Only OnEditCharacterTap writes the hair indexes to the character, so a
// choice not yet saved is not stored when the panel is filled again.
void InventoryPanel::SetInfo() {
    SetAsNotCharacterEdit();
    SetEquipment();
    if (auto* grid = inventoryWidget.get()) grid->SetInfo();
}

void InventoryPanel::Open() {
    SetInfo();
    UiPanel::Open();
}

void InventoryPanel::Close() {
    // The figure's equipment sprites of the closed screen are not needed any more.
    engine::Resources::UnloadUnusedAssets();
    UiPanel::Close();
}

// Goes through the grid's SetInfo, so the player lands on the first tab again, unlike the grid's
// own event redraw, which keeps the tab.
void InventoryPanel::RefreshInventory() {
    if (auto* grid = inventoryWidget.get()) grid->SetInfo();
}

void InventoryPanel::OpenThenShowBattleTab() {
    SetInfo();
    UiPanel::Open();
    // Tabs count from 0, so 1 is the second of the two. It is chosen last, once the panel has been
    // filled and opened.
    if (auto* tabs = tabMenuWidget.get()) tabs->SetTabActive(1);
}

void InventoryPanel::OpenTutorialClassPopup() {
    if (auto* hub = PopupController::Instance()) hub->ShowTutorialClassPopup();
}

// One button with two meanings: the first tap starts editing, the next one saves and stops.
void InventoryPanel::OnEditCharacterTap() {
    if (!isCharacterEdit) {
        SetAsCharacterEdit();
        return;
    }
    // Done before the null checks, so the button leaves "Save" even when there is no character or
    // editor to save from.
    SetAsNotCharacterEdit();
    auto* character = PlayerCharacter::Instance();
    auto* editor = characterCreatorController.get();
    if (character == nullptr || editor == nullptr) return;
    // The request below takes no arguments, so both indexes must be on the character before it
    // starts. It is not awaited: the character has the new look before the server answers.
    character->hairIndex = editor->currentHairIndex;
    character->hairColorIndex = editor->currentColorIndex;
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
}

void InventoryPanel::SetAsCharacterEdit() {
    if (auto* editor = characterCreatorController.get()) editor->EnableArrows();
    isCharacterEdit = true;
    if (auto* text = editCharacterButtonText.get()) text->SetText("Save");
}

void InventoryPanel::SetAsNotCharacterEdit() {
    if (auto* editor = characterCreatorController.get()) editor->DisableArrows();
    isCharacterEdit = false;
    if (auto* text = editCharacterButtonText.get()) text->SetText("Edit");
}

void BuildInventoryPanelParts(InventoryPanel* panel) {
    using engine::GameObject;
    auto* root = panel->gameObject();
    // The strings repeat the field names and become the names of the slot objects.
    for (auto [field, name] : std::initializer_list<std::pair<engine::Ref<UiInventoryItem>*, const char*>>{
             {&panel->helmetSlot, "helmetSlot"}, {&panel->armorSlot, "armorSlot"},   {&panel->legsSlot, "legsSlot"},
             {&panel->bootsSlot, "bootsSlot"},   {&panel->ringSlot, "ringSlot"},     {&panel->amuletSlot, "amuletSlot"},
             {&panel->weaponSlot, "weaponSlot"}, {&panel->shieldSlot, "shieldSlot"}, {&panel->ammoSlot, "ammoSlot"}})
        *field = UiInventoryItemPrefab(root, name)->GetComponent<UiInventoryItem>();
    panel->inventoryWidget =
        InventoryWidgetPrefab(root, "inventoryWidget", InventoryWidgetType::Inventory)->GetComponent<InventoryWidget>();
    auto content = EditorContent::Current();
    auto* figure =
        BaseCharacterAvatarPrefab(root, content ? content->characterRigSprites.ToSpriteCollection() : nullptr);
    figure->SetName("baseCharacterAvatar");
    panel->baseCharacterAvatar = figure->GetComponent<BaseCharacterAvatar>();
    // The editor belongs to the figure, so the avatar ref has to be set before this line reads
    // through it.
    panel->characterCreatorController = panel->baseCharacterAvatar->characterCreatorController;
    // The count must stay at two or more, since views[1] is used below.
    auto* tabs = TabMenuWidgetPrefab(root, 2, true, false);
    tabs->SetName("tabMenuWidget");
    panel->tabMenuWidget = tabs->GetComponent<TabMenuWidget>();
    // Tab 1 is the battle-bar tab: the bar in its inventory view.
    BattleBarWidgetPrefab(panel->tabMenuWidget->views[1].get(), BattleBarViewType::InInventory);
    auto* edit = GameObject::Create("OnEditCharacterTap", root);
    engine::Ref<InventoryPanel> self(panel);
    edit->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OnEditCharacterTap();
    });
    panel->editCharacterButtonText = GameObject::Create("editCharacterButtonText", edit)->AddComponent<engine::Text>();
    panel->popupAddToBattleBar = PopupAddToBattleBarPrefab(root, "popupAddToBattleBar");
}

}  // namespace game
