#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/player_store_item_entity.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

class EmbedItemWidget;
class PlayerItem;
class UiInventoryItem;

// One slot of the store screen, in one of three looks: empty (pick a bag stack and a price,
// then add), an own listing (item, price, sold counter) or a listing for sale (item, price, buy).
class PlayerStoreItemWidget : public engine::Component {
public:
    engine::Ref<UiInventoryItem> uiInventoryItem;
    engine::Ref<EmbedItemWidget> embedItemWidget;
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> priceWrapper;
    engine::Ref<engine::GameObject> setPriceWrapper;
    engine::Ref<engine::InputField> priceInput;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> addButton;
    engine::Ref<engine::GameObject> soldWrapper;
    engine::Ref<engine::Text> soldText;
    std::optional<PlayerStoreItemEntity> currentPlayerStoreItemEntity;
    // The store owner's character id.
    std::string currentMerchantId;

    void SetInfo(const PlayerStoreItemEntity& entity, bool isPlayerStore, std::string merchantId);
    void SetAsEmpty();
    // The listing the slot would send; none while nothing is picked.
    std::optional<PlayerStoreItemEntity> ToPlayerStoreItemEntity() const;
    // The add button: lists the picked pieces at the typed price.
    engine::Task<> HandleAdd();
    // The buy button: one piece at once, more through the amount picker.
    void HandleBuy();
    // Buys `qty` pieces of the shown listing.
    engine::Task<> Buy(int qty);

    // A whole number within the int range, or none (empty, a sign, letters, too many digits).
    static std::optional<int> ReadPrice(std::string_view text);
};

// A slot named `name` with every part of the three looks.
engine::GameObject* PlayerStoreItemWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
