/*
 * Assembles the object tree of the result popup, stores the component's references and hooks its
 * continue button to the popup. No battle data is read here: both texts start at "+0", and the two
 * sprite paths are stored without either being put on the image.
 */
#include "battle/popup_battle_result_prefab.h"

#include "battle/popup_battle_result.h"
#include "economy/inventory_widget.h"
#include "economy/loot_widget.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

namespace {

// The reward chest's row has as many.
constexpr int kLootSlots = 8;

}  // namespace

PopupBattleResult* PopupBattleResultPrefab(engine::GameObject* parent) {
    using engine::GameObject;
    auto* root = GameObject::Create("popupBattleResult", parent, false);
    auto* popup = root->AddComponent<PopupBattleResult>();
    popup->resultImage = GameObject::Create("resultImage", root)->AddComponent<engine::Image>();
    popup->winSprite = "Sprites/battle_result_victory";
    popup->loseSprite = "Sprites/battle_result_defeat";
    popup->totalExpText = GameObject::Create("totalExpText", root)->AddComponent<engine::Text>("+0");
    popup->soulPointsText = GameObject::Create("soulPointsText", root)->AddComponent<engine::Text>("+0");
    popup->lootWidget = LootWidgetPrefab(root, "lootWidget", kLootSlots)->GetComponent<LootWidget>();
    popup->inventoryWidget =
        InventoryWidgetPrefab(root, "inventoryWidget", InventoryWidgetType::Loot)->GetComponent<InventoryWidget>();
    // The click handler keeps a Ref rather than the raw pointer and asks it again on each click,
    // so a click that finds the popup gone does nothing.
    engine::Ref<PopupBattleResult> self(popup);
    GameObject::Create("HandleContinue", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (PopupBattleResult* p = self.get()) p->HandleContinue();
    });
    return popup;
}

}  // namespace game
