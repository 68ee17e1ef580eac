/*
 * The tests check how an item grid picks, pages and labels what it shows for each kind: bag, item
 * picker, battle bar picker and depot. Bag grids draw straight from the player fixture's bag,
 * while the depot grid asks the fake server and fills only once the answer arrives, so depot tests
 * set the reply first and settle before looking. Most checks count filled slots or compare item
 * ids, using helpers on the fixture. The last test covers the panel that puts a bag grid and a
 * depot grid side by side.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/depot_panel.h"
#include "economy/inventory_widget.h"
#include "engine/core/game_object.h"
#include "engine/testing/log_capture.h"
#include "model/player_events.h"
#include "tests/support/player_fixture.h"
#include "ui/pagination_widget.h"
#include "ui/tab_menu_widget.h"
#include "ui/ui_inventory_item.h"

namespace {

using namespace game;
using namespace game::testing::items;

constexpr int kPotion = 7618, kRune = 7001;

class InventoryWidgetTest : public game::testing::PlayerTest {
protected:
    InventoryWidgetTest() {
        auto potion = game::testing::MakeItem(kPotion, "Life Potion", 20);
        auto rune = game::testing::MakeItem(kRune, "Fire Rune", 20);
        // The spell name is set on the rune only; the potion has no such mark and is otherwise
        // built the same way.
        rune->runeSpellName = "fireball";
        database.items.push_back(potion);
        database.items.push_back(rune);
    }
    // Builds a grid of the given kind and steps once before handing it back, so the new component
    // has had a frame before a test fills it.
    InventoryWidget* Grid(InventoryWidgetType type, int slots = 20) {
        auto* grid = InventoryWidgetPrefab(nullptr, "inventoryWidget", type, slots)->GetComponent<InventoryWidget>();
        test.Step();
        return grid;
    }
    // Counts slots that hold an item, whatever their position, so a page with gaps and a page
    // without them give the same number.
    static int Filled(const InventoryWidget* grid) {
        int n = 0;
        for (const auto& slot : grid->inventorySlots)
            if (slot->GetCurrentPlayerItem() != nullptr) ++n;
        return n;
    }
    // Keeps the order of the input, so comparing the result also checks the order of the items and
    // not just which ones are there.
    static std::vector<int> Ids(const std::vector<std::shared_ptr<PlayerItem>>& items) {
        std::vector<int> ids;
        for (const auto& item : items) ids.push_back(item->ItemId());
        return ids;
    }
};

TEST_F(InventoryWidgetTest, TheBagIsPagedByTwentyAndABagChangeStartsAgainAtPageOne) {
    // With 20 slots a page, 45 stacks make pages of 20, 20 and 5. The differing rarity keeps the
    // stacks apart although they share one item id.
    for (int i = 0; i < 45; ++i) {
        bag().inventory.push_back(Stack(kArrow, 1));
        bag().inventory.back()->rarity = i;  // 45 distinct stacks
    }
    auto* grid = Grid(InventoryWidgetType::Inventory);
    grid->SetInfo();
    std::vector<int> pages{Filled(grid)};
    grid->paginationWidget->OnNextPage();
    pages.push_back(Filled(grid));
    grid->paginationWidget->OnNextPage();
    pages.push_back(Filled(grid));
    EXPECT_EQ(pages, (std::vector<int>{20, 20, 5}));
    EXPECT_EQ(grid->inventorySlots[0]->currentType, UiInventoryButtonType::Inventory);

    // Dropping from page 3 redraws from page 1.
    auto dropped = grid->inventorySlots[0]->GetCurrentPlayerItem();
    bag().RemoveFromInventory(dropped);
    // Pages count from zero. Slot 0 of the third page held the stack at index 40; dropping it
    // leaves 44, so the first page is full again.
    EXPECT_EQ(grid->pagination->GetCurrentPage(), 0);
    EXPECT_EQ(Filled(grid), 20);
}

TEST_F(InventoryWidgetTest, TheTabsSortTheBag) {
    auto ring = Stack(kDodgeRing), amulet = Stack(kAmulet), shield = Stack(kShield), armor = Stack(kLegs),
         sword = Stack(kSword), potion = Stack(kPotion), rune = Stack(kRune), stone = Stack(kStone), wand = Stack(kWand);
    // The kinds are mixed on purpose: the expected lists below follow this order, so a tab must
    // filter the bag without rearranging it.
    bag().inventory = {sword, ring, potion, shield, stone, amulet, rune, armor, wand};
    // These kinds are set on the catalogue entries after the stacks were made; the stacks
    // themselves are not touched.
    for (auto& g : database.items) {
        if (g->id == kDodgeRing) g->slotType = "ring";
        if (g->id == kAmulet) g->slotType = "amulet";
        if (g->id == kWand) g->weaponType = "wand";
    }
    // Tab 0 is the whole bag. The other four hold 2, 4, 2 and 1 items, which adds up to all nine,
    // so no item is lost or listed twice.
    EXPECT_EQ(InventoryWidget::TabItems(0), bag().inventory);
    EXPECT_EQ(Ids(InventoryWidget::TabItems(1)), (std::vector<int>{kSword, kWand}));
    EXPECT_EQ(Ids(InventoryWidget::TabItems(2)), (std::vector<int>{kDodgeRing, kShield, kAmulet, kLegs}));
    EXPECT_EQ(Ids(InventoryWidget::TabItems(3)), (std::vector<int>{kPotion, kRune}));
    EXPECT_EQ(Ids(InventoryWidget::TabItems(4)), (std::vector<int>{kStone}));
    // An index past either end gives an empty list rather than an error.
    EXPECT_TRUE(InventoryWidget::TabItems(5).empty());
    EXPECT_TRUE(InventoryWidget::TabItems(-1).empty());

    auto* grid = Grid(InventoryWidgetType::SelectItem);
    grid->tabMenuWidget->SetTabActive(3);
    // Draws the tab that is active now, here the potion and the rune. SetInfo further down resets
    // the tab first and so shows all nine items.
    grid->_SetInfo();
    EXPECT_EQ(Filled(grid), 2);
    EXPECT_EQ(grid->inventorySlots[0]->currentType, UiInventoryButtonType::SelectItem);
    grid->SetInfo();
    EXPECT_EQ(Filled(grid), 9) << "SetInfo goes back to the first tab";
}

TEST_F(InventoryWidgetTest, TheKindGivesTheSlotsTheirButtons) {
    using K = InventoryWidgetType;
    using B = UiInventoryButtonType;
    // Loot shares the plain bag button. The last row casts a bare number instead of naming a kind
    // and expects that same button as the fallback.
    for (auto [kind, type] : std::vector<std::pair<K, B>>{{K::Inventory, B::Inventory}, {K::Loot, B::Inventory},
                                                          {K::AddToBattleBarPopup, B::AddToBattleBar},
                                                          {K::SelectItem, B::SelectItem}, {K::Depot, B::Depot},
                                                          {K::AddToDepot, B::AddToDepot}, {static_cast<K>(9), B::Inventory}}) {
        // A bare grid without a game object is enough, because the answer depends on the kind
        // alone.
        InventoryWidget grid;
        grid.inventoryWidgetType = kind;
        EXPECT_EQ(grid.GetInventoryButtonType(), type);
    }
}

TEST_F(InventoryWidgetTest, TheBattleBarPickerFillsEverySlotWithRunesAndPotions) {
    for (int i = 0; i < 6; ++i) {
        // Odd rounds add a potion and even ones a rune, each followed by a sword. The filter must
        // run before the cut to four slots: the first four stacks are rune, sword, potion, sword,
        // which would fill only two slots.
        bag().inventory.push_back(Stack(i % 2 ? kPotion : kRune, 1));
        bag().inventory.back()->rarity = i;
        bag().inventory.push_back(Stack(kSword, 1));
    }
    auto* grid = Grid(InventoryWidgetType::AddToBattleBarPopup, 4);
    grid->SetInfoBattleBar();
    EXPECT_EQ(Filled(grid), 4);
    for (const auto& slot : grid->inventorySlots) {
        EXPECT_NE(slot->GetCurrentPlayerItem()->ItemId(), kSword);
        EXPECT_EQ(slot->currentType, UiInventoryButtonType::AddToBattleBar);
    }
}

TEST_F(InventoryWidgetTest, TheDepotShowsItsFirstPageAndLeavesOutWhatItCannotShow) {
    engine::testing::LogCapture log;
    // Of the three entries only the first can be shown. The second id is not in the catalogue and
    // the third has a quantity of 0, so each is left out with one warning, giving one filled slot
    // and two warnings.
    server.SetReply("/character/depot/c1/1", 200,
                    R"({"success":true,"message":null,"data":{"totalCount":3,"items":[
                        {"itemId":2544,"qty":5},{"itemId":424242,"qty":1},{"itemId":2383,"qty":0}]}})");
    auto* grid = Grid(InventoryWidgetType::Depot);
    grid->SetInfo();
    Settle();
    ASSERT_EQ(Filled(grid), 1);
    EXPECT_EQ(grid->inventorySlots[0]->GetCurrentPlayerItem()->ItemId(), kArrow);
    EXPECT_EQ(grid->inventorySlots[0]->currentType, UiInventoryButtonType::Depot);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    for (const auto& post : Requests()) EXPECT_EQ(post.path, "/character/depot/c1/1") << "nothing posted back";
}

TEST_F(InventoryWidgetTest, AFailingDepotShowsAnEmptyGridAndNoMessage) {
    server.SetReply("/character/depot/c1/1", 500, R"({"success":false,"message":"down","data":null})");
    auto* grid = Grid(InventoryWidgetType::Depot);
    // A sword is put in the slot beforehand, so the count of 0 at the end proves that the grid was
    // cleared and not merely never drawn.
    grid->inventorySlots[0]->SetInfo(Stack(kSword), UiInventoryButtonType::Depot);
    grid->SetInfo();
    Settle();
    EXPECT_EQ(Filled(grid), 0);
    EXPECT_TRUE(ToastTexts().empty());
}

TEST_F(InventoryWidgetTest, AReplacedDepotPagerDrawsNothingOld) {
    // The answer is held back before the grid asks for it, so the test decides when it arrives.
    auto& gate = server.Hold("/character/depot/c1/1");
    server.SetReply("/character/depot/c1/1", 200,
                    R"({"success":true,"message":null,"data":{"totalCount":1,"items":[{"itemId":2544,"qty":5}]}})");
    auto* grid = Grid(InventoryWidgetType::Depot);
    grid->SetInfo();
    // Waits until the request has really reached the server; otherwise the redraw could come
    // before there was an old answer to ignore.
    test.RunUntilReal([&] { return !server.Requests().empty(); });
    // The grid is redrawn (a bag change) while the first answer is still out; then the depot is emptied.
    grid->inventoryWidgetType = InventoryWidgetType::AddToDepot;
    // Now the grid draws the bag, which is empty here. A filled slot after the gate opens could
    // only come from the late depot answer.
    grid->_SetInfo();
    gate.Open();
    Settle();
    EXPECT_EQ(Filled(grid), 0);
}

TEST_F(InventoryWidgetTest, TheDepotPanelFillsBothGridsAndOpens) {
    bag().inventory = {Stack(kSword)};
    auto* panelObject = engine::GameObject::Create("depotPanel", nullptr, false);
    auto* panel = panelObject->AddComponent<DepotPanel>();
    BuildDepotPanelGrids(panel);
    // One call fills both grids and also activates the panel, which was created inactive.
    panel->SetInfo();
    Settle();
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(panel->inventoryWidget->inventorySlots[0]->currentType, UiInventoryButtonType::AddToDepot);
    EXPECT_NE(panel->inventoryWidget->inventorySlots[0]->GetCurrentPlayerItem(), nullptr);
    // Looks the slot up by its path below the panel, which confirms that the depot grid is in the
    // panel's hierarchy with its slots built.
    EXPECT_EQ(panelObject->Find("depotInventoryWidget/inventorySlots0") != nullptr, true);
}

}  // namespace
