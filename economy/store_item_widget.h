#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class StorePanel;
class UiInventoryItem;
struct TokenStoreEntry;

// One card of the token store: an item for tokens, with the count bought within the server's
// daily window against the card's limit.
class StoreItemWidget : public engine::Component {
public:
    int gameItemId = 0;
    int price = 0;
    int dailyLimit = 0;
    // As last reported by the server.
    int totalBoughts = 0;
    engine::Ref<UiInventoryItem> uiInventoryItem;
    engine::Ref<engine::Text> typeText;
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> dailyLimitText;
    bool isRendered = false;
    // The store the card sits in.
    engine::Ref<StorePanel> storePanel;

    // Fills the card, once.
    void SetInfo();
    void SetLimitLabel(int totalBoughts);
    // The card's buy button: the tokens, then the limit, then the confirmation.
    void HandleBuy();
    // The purchase after confirmation.
    engine::Task<> _HandleBuy();

protected:
    void OnStart() override;
};

// A card named `name` for `entry` in `panel`, its parts named after their fields and its buy
// button "HandleBuy".
engine::GameObject* StoreItemWidgetPrefab(engine::GameObject* parent, const std::string& name,
                                          const TokenStoreEntry& entry, StorePanel* panel);

}  // namespace game
