#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"
#include "model/player_item.h"
#include "ui/game_popup.h"
#include "ui/ui_inventory_button_type.h"

namespace engine {
class GameObject;
}

namespace game {

class UiInventoryItem;
class RarityBonusWidget;
class RarityChanceBadgeWidget;
class MonsterLabelWidget;
class SpellGridPreviewWidget;
class EmbedItemWidget;

// The one item detail popup: name and effect, description, requirements, weight and state,
// stats, rarity, socket, the monsters that drop the item, and the buttons the slot type offers.
class InventoryItemPopupWidget : public GamePopup {
public:
    using Object = engine::Ref<engine::GameObject>;
    using Label = engine::Ref<engine::Text>;

    engine::Ref<UiInventoryItem> uiInventoryItem;
    Label Title;
    Label Subtitle;
    Object FromLevelWrapper, MagLevelWrapper, TypeWrapper, RarityWrapper;
    engine::Ref<game::RarityBonusWidget> RarityBonusWidget;
    Object AttackWrapper, DefenseWrapper, ArmorWrapper, MagicWrapper, ClubWrapper, AxeWrapper, SwordWrapper,
        DistanceWrapper, ProfWrapper, SlotWrapper, ElementWrapper, BreakChanceWrapper, PartyShardWrapper,
        DmgReductionPhysicalWrapper, DmgReductionMagicWrapper, DmgReductionEnergyWrapper, DmgReductionFireWrapper,
        DmgReductionEarthWrapper;
    Label FromLevelText, MagLevelText, TypeText;
    engine::Ref<RarityChanceBadgeWidget> rarityChanceBadgeWidget;
    Label AttackText, DefenseText, ArmorText, MagicText, ClubText, AxeText, SwordText, DistanceText, ProfText,
        SlotText, ElementText, BreakChanceText, MarketPriceText, PartyShardText, DmgReductionPhysicalText,
        DmgReductionMagicText, DmgReductionEnergyText, DmgReductionFireText, DmgReductionEarthText;
    std::vector<engine::Ref<MonsterLabelWidget>> MonsterLabelWidgets;
    Object DropWrapper;
    engine::Ref<SpellGridPreviewWidget> spellGridPreviewWidget;
    Object spellGridPreviewWidgetWrapper;
    Object socketWrapper;
    engine::Ref<EmbedItemWidget> socketEmbedWidget;
    Label socketItemNameText;
    Label socketChargesText;
    Object equipButton, unEquipButton, lootButton, useButton, dropButton, removeFromBattleBarButton,
        addToBattleBarButton, previewCraftingRecipeButton, quickSellButton, battleBarButton, selectItemButton,
        addToDepotButton, getFromDepotButton;
    // The caller's object itself (a bag stack, a worn item, a loot or depot entry), never a copy.
    std::shared_ptr<PlayerItem> currentPlayerItem;
    UiInventoryButtonType currentType = UiInventoryButtonType::PreviewOnly;

    // Fills every line and the buttons for `type` and opens the popup.
    void SetInfo(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type);
    void SetGameItemInfo(const std::shared_ptr<PlayerItem>& playerItem);
    void SetButtonVisibility();
    void HideAllButtons();
    void SetDropInfo();
    void OverrideClose() override;

    // The buttons' actions; each closes the popup (see each for when).
    void HandleEquip();
    void HandleUnEquip();
    void HandleLoot();
    void HandleUseItem();
    void HandleDropItem();
    void HandleRemoveFromBattleBar();
    void HandleAddToBattleBar();
    void HandlePreviewCraftingRecipe();
    void HandleQuickSell();
    void HandleOpenBattleBar();
    void HandleSelectItem();
    void HandleAddToDepot();
    void HandleGetFromDepot();
    // The depot requests; the bag changes only when the server agreed.
    static engine::Task<> _HandleAddToDepot(std::shared_ptr<PlayerItem> playerItem);
    static engine::Task<> _HandleGetFromDepot(std::shared_ptr<PlayerItem> playerItem, int totalItemQty);

    // "{0}m:{1:D2}s" of a food's regeneration: each point of `feedTime` lasts 1.5 s.
    static std::string FeedTimeText(int feedTime);

private:
    void SetSocketInfo(const std::shared_ptr<PlayerItem>& playerItem);
    void EmbedInto(const std::shared_ptr<PlayerItem>& target, const std::shared_ptr<PlayerItem>& picked);
};

// The popup object named `name` (hidden) with every line, the drop list of `monsterLabels`
// labels ("MonsterLabelWidgets0", ...) and the thirteen buttons.
InventoryItemPopupWidget* InventoryItemPopupWidgetPrefab(engine::GameObject* parent, const std::string& name,
                                                         int monsterLabels = 6);

}  // namespace game
