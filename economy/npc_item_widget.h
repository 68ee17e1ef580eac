#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class SpellItemWidget;
class UiInventoryItem;
struct GameItem;
struct GameSpell;

// One goods row of a merchant: the item, its price, and a buy and a sell button.
class NpcItemWidget : public engine::Component {
public:
    engine::Ref<UiInventoryItem> uiInventoryItem;
    // Merchants sell items only: never shown.
    engine::Ref<SpellItemWidget> spellItemWidget;
    engine::Ref<engine::Text> typeText;
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> sellButton;
    engine::Ref<engine::GameObject> buyButton;
    // Never shown.
    engine::Ref<engine::GameObject> learnedSpellPane;
    std::shared_ptr<const GameItem> currentGameItem;
    // Always none.
    std::shared_ptr<const GameSpell> currentGameSpell;
    int currentPrice = 0;
    bool isDailyMerchantItem = false;

    // The sell button shows only where the merchant buys and the bag holds a plain copy.
    void SetInfo(std::shared_ptr<const GameItem> gameItem, int price, bool isDailyMerchant, bool isOnlySeller);
    void HandleBuy();
    void HandleSell();

    // The gold a merchant pays for one piece of an item it sells at `price`.
    static int SalePrice(int price) { return price < 2 ? 1 : price / 2; }

private:
    void HandleBuyItem();
};

// A row object named `name` with every part named after its field; the buttons run HandleBuy
// and HandleSell.
engine::GameObject* NpcItemWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
