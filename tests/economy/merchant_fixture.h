/*
 * Supplies merchant tests with goods, a wired panel and short helpers to answer the dialog and to
 * read gold, stock and rows. The constructor adds the goods to the database before it builds the
 * panel, then gives the hub its confirm dialog. A trade that asks for an amount is finished
 * through Answer, after which Gold and QtyOf tell what changed. Rows are read from the panel's
 * object pool, or built singly with Row when a test needs no panel.
 */
#pragma once
// The merchant panel under test: the character's catalogue with a few goods, a registry holding
// the merchant panel and a hub with the confirm dialog.
#include "economy/merchant_panel.h"
#include "economy/npc_item_widget.h"
#include "engine/core/game_object.h"
#include "tests/support/player_fixture.h"
#include "ui/build_panel.h"
#include "ui/object_pool.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"

#include <memory>
#include <string>
#include <vector>

namespace economy_test {

using namespace game;
using namespace game::testing::items;

constexpr int kCloak = 7401, kDagger = 7402, kRecipe = 7403;

class MerchantTest : public game::testing::PlayerTest {
protected:
    MerchantTest() {
        auto cloak = game::testing::MakeItem(kCloak, "Wool Cloak", 400, SlotType::Body, WeaponType::Armor);
        cloak->armor = 1;
        database.items.push_back(cloak);
        database.items.push_back(
            game::testing::MakeItem(kDagger, "Bone Dagger", 600, SlotType::OneHanded, WeaponType::Sword));
        database.items.push_back(game::testing::MakeItem(kRecipe, "Crafting Recipe: Wool Cloak", 10));

        auto* registryObject = engine::GameObject::Create("UiController");
        registry = registryObject->AddComponent<UiController>();
        panel = BuildPanel<MerchantPanel>(registryObject, "merchantPanel");
        BuildMerchantPanelParts(panel);
        registry->merchantPanel = panel;
        auto* hubObject = engine::GameObject::Create("PopupController");
        hub = hubObject->AddComponent<PopupController>();
        hub->confirmWidget = PopupConfirmWidgetPrefab(hubObject)->GetComponent<PopupConfirmWidget>();
        test.Step();
    }

    PopupConfirmWidget* Dialog() const { return hub->confirmWidget.get(); }
    bool DialogOpen() const { return Dialog()->gameObject()->activeSelf(); }
    // Stands for the player moving the slider and confirming. The slider is set first because
    // confirming uses the value it has at that moment.
    void Answer(int amount) {
        Dialog()->slider->SetValue(static_cast<float>(amount));
        Dialog()->HandleConfirm();
    }
    int Gold() const { return character->playerInventory.GetTotalGold(); }
    // Adds up every stack of the item, so the result does not depend on how the bag splits it.
    int QtyOf(int itemId) {
        int qty = 0;
        for (const auto& stack : bag().inventory)
            if (stack->ItemId() == itemId) qty += stack->qty;
        return qty;
    }
    void GiveGold(int amount) { bag().AddGold(amount, true); }

    // The rows the panel shows, in order.
    std::vector<NpcItemWidget*> Rows() const {
        std::vector<NpcItemWidget*> rows;
        // Skips entries that are gone or switched off, so that the result holds only rows with
        // their own object active.
        for (const auto& object : panel->objectPool->GetActiveObjects())
            if (auto* o = object.get(); o && o->activeSelf()) rows.push_back(o->GetComponent<NpcItemWidget>());
        return rows;
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (auto* row : Rows()) names.push_back(row->itemNameText->text());
        return names;
    }
    // Builds a single row outside the panel's pool, so Rows() and RowNames() do not list it. The
    // price is passed in directly and need not match the item's own.
    NpcItemWidget* Row(const std::shared_ptr<const GameItem>& item, int price, bool onlySeller = false) {
        auto* row = engine::Instantiate([](engine::GameObject* p) {
                        return NpcItemWidgetPrefab(p, "row");
                    })->GetComponent<NpcItemWidget>();
        row->SetInfo(item, price, false, onlySeller);
        return row;
    }
    // Shorthand for goods already in the database, such as kCloak, which the fixture adds.
    NpcItemWidget* Row(int itemId, int price, bool onlySeller = false) {
        return Row(database.GetItemById(itemId), price, onlySeller);
    }

    // These point to components that belong to their game objects, so the fixture does not delete
    // them.
    UiController* registry = nullptr;
    MerchantPanel* panel = nullptr;
    PopupController* hub = nullptr;
};

}  // namespace economy_test
