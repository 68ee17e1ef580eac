#pragma once
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "model/player_item.h"
#include "ui/ui_panel.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseCharacterAvatar;
class CharacterCreatorController;
class InventoryWidget;
class PopupAddToBattleBar;
class TabMenuWidget;
class UiInventoryItem;

// The bag, the equipment on the character's figure, the battle bars and the appearance editor.
class InventoryPanel : public UiPanel {
public:
    engine::Ref<BaseCharacterAvatar> baseCharacterAvatar;
    engine::Ref<UiInventoryItem> helmetSlot, armorSlot, legsSlot, bootsSlot, ringSlot, amuletSlot, weaponSlot,
        shieldSlot, ammoSlot;
    engine::Ref<InventoryWidget> inventoryWidget;
    engine::Ref<CharacterCreatorController> characterCreatorController;
    engine::Ref<engine::Text> editCharacterButtonText;
    // Tab 1 is the battle-bar tab.
    engine::Ref<TabMenuWidget> tabMenuWidget;
    engine::Ref<PopupAddToBattleBar> popupAddToBattleBar;
    // The battle bar entry the player tapped last (active bar × 10 + slot), which the add and
    // remove actions fill.
    int tappedBattleBarIndex = 0;
    bool isCharacterEdit = false;

    void Open() override;
    void Close() override;
    void SetInfo();
    // Redraws the bag grid after the bag changed under it.
    virtual void RefreshInventory();
    // Opens the panel on its battle-bar tab.
    virtual void OpenThenShowBattleTab();
    void OpenTutorialClassPopup();
    void OnEditCharacterTap();
    void SetAsCharacterEdit();
    void SetAsNotCharacterEdit();
    void RefreshAfterItemWillBeAddedToInventoryOrEq(const std::shared_ptr<PlayerItem>&) { SetEquipment(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void SetEquipment();

    int equipListener_ = 0;
    int unequipListener_ = 0;
};

// Adds the panel's parts under its object: the nine slots named after their fields, the bag
// grid "inventoryWidget", the character's figure "baseCharacterAvatar" with its hair editor, the
// tab row "tabMenuWidget" (two tabs; the second's view holds "battleBarWidget"),
// "editCharacterButtonText" under the button "OnEditCharacterTap", and the add-to-battle-bar
// picker.
void BuildInventoryPanelParts(InventoryPanel* panel);

}  // namespace game
