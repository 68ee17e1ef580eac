#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/player_item.h"
#include "ui/ui_inventory_button_type.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// The two-colour gradient drawn behind an item; the slot writes only the first colour.
class UiGradient : public engine::Component {
public:
    engine::Color color1 = engine::Color::White();
    engine::Color color2 = engine::Color::White();
};

// The item slot every screen uses to show an item: sprite, rarity background, quantity,
// charge sparkles, used-up tint and socket badge. Its tap opens the item popup with the
// buttons its type selects.
class UiInventoryItem : public engine::Component {
public:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> placeholderImage;
    engine::Ref<engine::GameObject> amountIndicator;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::GameObject> secondaryLabel;
    engine::Ref<engine::Text> secondaryLabelText;
    // Absent on slots without the sparkle effect.
    engine::Ref<engine::GameObject> eqItemChargesSparkles;
    engine::Ref<engine::GameObject> socketWrapper;
    engine::Ref<engine::Image> socketIcon;
    std::string emptySocketSprite;
    engine::Ref<UiGradient> rarityBackground;
    // The caller's object itself: a later change of it shows at the next SetInfo only.
    std::shared_ptr<PlayerItem> currentPlayerItem;
    // Written only by SetInfo; Clear keeps it.
    UiInventoryButtonType currentType = UiInventoryButtonType::PreviewOnly;

    // Shows `playerItem`, or the empty look for none.
    void SetInfo(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type);
    void Clear();
    void SetSocket(const PlayerItem& playerItem);
    // The quantity badge also for a single piece.
    void ForceEnableQtyLabelEvenIsOnlyOneQty();
    // "required (owned)": the slot's quantity and what the bag holds of that very item.
    void EnableQtyLabelWithInventoryState();
    void SetSecondaryLabel(const std::string& text);
    void SetCustomAmountText(const std::string& text);
    // The slot's tap: the item popup for the item shown; nothing on an empty slot.
    void OpenPopup();
    // Moves the slot's item into the bag (gold as coins); saves nothing, the caller saves.
    // True when the bag took it.
    bool HandleLootAll();
    const std::shared_ptr<PlayerItem>& GetCurrentPlayerItem() const { return currentPlayerItem; }

    // Moves one loot entry into the bag as a slot's take does: gold as its value in coins,
    // anything else with the capacity test. Accepted gold raises the bag's add event with the
    // entry itself, so that the entry's owner lets it go as it does for any other item.
    static bool LootIntoBag(const std::shared_ptr<PlayerItem>& entry);
};

// A slot object named `name` with every part of the slot; `withSparkles` gives it the charge
// sparkles, `withTap` the tap button (a slot inside a widget with its own tap has none).
engine::GameObject* UiInventoryItemPrefab(engine::GameObject* parent, const std::string& name,
                                          bool withSparkles = true, bool withTap = true);

}  // namespace game
