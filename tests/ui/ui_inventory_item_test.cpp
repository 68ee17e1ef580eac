/*
 * Exercises a single inventory slot: what it displays for a given stack, what a tap passes on, and
 * what looting does to the player's bag. SetInfo is the entry point. It gives the slot a stack and
 * a type, and the badge, tint, background, socket and sparkles follow from that stack. The same
 * slot object is often filled several times in one test, because leftovers from the previous item
 * are a main risk. Looting changes the bag and reports through toasts and an event, while saving
 * is left to the caller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/ui_inventory_item_placeholder.h"
#include "engine/core/game_object.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/button.h"
#include "model/player_events.h"
#include "model/rarity_static.h"
#include "tests/support/player_fixture.h"
#include "ui/popup_controller.h"
#include "ui/ui_inventory_item.h"

namespace {

using namespace game;
using namespace game::testing::items;

// Records what the slot asks the hub to open.
class RecordingHub : public PopupController {
public:
    // Keeps the shared pointer itself, so a test can check that the very same object was handed
    // over and not an equal copy.
    void ShowInventoryItemPopup(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type) override {
        opened.emplace_back(std::move(playerItem), type);
    }
    std::vector<std::pair<std::shared_ptr<PlayerItem>, UiInventoryButtonType>> opened;
};

// The slot is created in the constructor, before any hub exists. Tests that tap call AddHub first
// and get a recorder in place of the real popups.
class UiInventoryItemTest : public game::testing::PlayerTest {
protected:
    UiInventoryItemTest() {
        // The lambda fixes the object name, since Instantiate calls its prefab function with the
        // parent alone.
        slotObject = engine::Instantiate([](engine::GameObject* p) { return UiInventoryItemPrefab(p, "slot"); });
        slot = slotObject->GetComponent<UiInventoryItem>();
    }

    RecordingHub* AddHub() {
        auto* hub = engine::GameObject::Create("PopupController")->AddComponent<RecordingHub>();
        // The step lets the hub start before a tap needs it.
        test.Step();
        return hub;
    }

    // What the empty look shows, as (placeholder, picture, badge, label, socket, background, sparkles).
    std::vector<bool> Look() const {
        return {slot->placeholderImage->gameObject()->activeSelf(), slot->itemImage->gameObject()->activeSelf(),
                slot->amountIndicator->activeSelf(),                 slot->secondaryLabel->activeSelf(),
                slot->socketWrapper->activeSelf(),                   slot->rarityBackground->gameObject()->activeSelf(),
                slot->eqItemChargesSparkles->activeSelf()};
    }

    // Goes through the button's click event, so the wiring between button and slot is tested along
    // with the handler.
    void Tap() { slotObject->GetComponent<engine::Button>()->onClick.Invoke(); }

    engine::GameObject* slotObject = nullptr;
    UiInventoryItem* slot = nullptr;
};

// Giving the slot a null item and calling Clear are two ways to empty it, and both must end in the
// same look. The ring is given a rarity and a label first, so that there is something to remove.
TEST_F(UiInventoryItemTest, NoItemGivesTheEmptyLookAndATapOpensNothing) {
    auto* hub = AddHub();
    auto ring = Stack(kDodgeRing);
    ring->rarity = 3;
    slot->SetInfo(ring, UiInventoryButtonType::Inventory);
    slot->SetSecondaryLabel("note");
    slot->SetInfo(nullptr, UiInventoryButtonType::Loot);
    const std::vector<bool> cleared = Look();
    // The slot is filled again so that Clear has real work to do. Otherwise it would be compared
    // with a slot that was already empty.
    slot->SetInfo(ring, UiInventoryButtonType::Inventory);
    slot->Clear();
    EXPECT_EQ(Look(), cleared);
    // Only the first entry, the placeholder, stays active.
    EXPECT_EQ(cleared, (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(slot->itemImage->color(), engine::Color::White());
    EXPECT_EQ(slot->GetCurrentPlayerItem(), nullptr);
    // The type survives the clear.
    EXPECT_EQ(slot->currentType, UiInventoryButtonType::Inventory);
    Tap();
    EXPECT_TRUE(hub->opened.empty());
}

// The popup acts on the stack it receives, so it must be the caller's own object: a copy would
// take changes that the bag does not see.
TEST_F(UiInventoryItemTest, ATapOpensThePopupOnTheCallersObjectWithTheSlotsType) {
    auto* hub = AddHub();
    auto sword = Stack(kSword);
    slot->SetInfo(sword, UiInventoryButtonType::Depot);
    Tap();
    ASSERT_EQ(hub->opened.size(), 1u);
    EXPECT_EQ(hub->opened[0].first, sword);
    EXPECT_EQ(hub->opened[0].second, UiInventoryButtonType::Depot);
}

TEST_F(UiInventoryItemTest, TheBadgeShowsOnlyAboveOnePiece) {
    struct Case {
        int qty;
        bool shown;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.qty);
        slot->SetInfo(Stack(kArrow, c.qty), UiInventoryButtonType::Inventory);
        EXPECT_EQ(slot->amountIndicator->activeSelf(), c.shown);
        if (c.shown) EXPECT_EQ(slot->amountText->text(), std::to_string(c.qty));
    }
    slot->SetInfo(Stack(kArrow, 1), UiInventoryButtonType::Inventory);
    // This has to come after SetInfo, which hides the badge for a single piece.
    slot->ForceEnableQtyLabelEvenIsOnlyOneQty();
    EXPECT_TRUE(slot->amountIndicator->activeSelf());
    EXPECT_EQ(slot->amountText->text(), "1");
}

TEST_F(UiInventoryItemTest, ACommonItemAfterAnEpicOneLeavesNoBackground) {
    // The slot shows a rare item first, so the background is really on before the common one
    // replaces it. On a fresh slot the last check could pass without any reset.
    auto epic = Stack(kSword);
    epic->rarity = 3;
    slot->SetInfo(epic, UiInventoryButtonType::Inventory);
    ASSERT_TRUE(slot->rarityBackground->gameObject()->activeSelf());
    engine::Color expected = RarityStatic::GetRarityColor(3);
    // The background takes the rarity colour but with its own alpha of 0.6, so a comparison with
    // the plain rarity colour would fail.
    expected.a = 0.6f;
    EXPECT_EQ(slot->rarityBackground->color1, expected);
    slot->SetInfo(Stack(kSword), UiInventoryButtonType::Inventory);
    EXPECT_FALSE(slot->rarityBackground->gameObject()->activeSelf());
}

TEST_F(UiInventoryItemTest, ChargesShowSparklesAndAUsedUpItemIsRed) {
    auto charged = Stack(kDodgeRing);
    // Guards the set-up: the rest means nothing unless the ring's template gives a new stack some
    // charges.
    ASSERT_GT(charged->charges, 0);
    slot->SetInfo(charged, UiInventoryButtonType::Inventory);
    EXPECT_TRUE(slot->eqItemChargesSparkles->activeSelf());
    EXPECT_EQ(slot->itemImage->color(), engine::Color::White());

    // Red needs both the used-up flag and a template that works with charges. With 0 charges left
    // the sparkles must go out too, though the previous ring had turned them on.
    auto usedUp = Stack(kDodgeRing);
    usedUp->charges = 0;
    usedUp->isUsedByCharges = true;
    slot->SetInfo(usedUp, UiInventoryButtonType::Inventory);
    EXPECT_FALSE(slot->eqItemChargesSparkles->activeSelf());
    EXPECT_EQ(slot->itemImage->color(), engine::Color::Red());

    // The flag alone does not tint an item whose template carries no charges.
    auto plain = Stack(kSword);
    plain->isUsedByCharges = true;
    slot->SetInfo(plain, UiInventoryButtonType::Inventory);
    // The slot was red a moment ago, so this also shows that the tint is reset and not carried
    // over to the next item.
    EXPECT_EQ(slot->itemImage->color(), engine::Color::White());
}

TEST_F(UiInventoryItemTest, TheSocketBadgeFollowsTheTemplateAndTheEmbeddedSoulshard) {
    // The template is copied and given its own id, so the socket is added without changing the
    // shared sword. It has to be in the database before Stack is asked for 7001.
    auto socketed = std::make_shared<GameItem>(*database.GetItemById(kSword));
    socketed->id = 7001;
    socketed->socket = 1;
    database.items.push_back(socketed);
    const std::string soulshardSprite = database.GetItemById(kSoulshard)->GetItemSprite();
    struct Case {
        const char* name;
        int templateId, socketId, socketCharges;
        bool shown;
        std::string icon;
    };
    // The template decides whether the badge shows at all: the plain sword hides it even with a
    // charged soulshard embedded. The shard's picture then needs both a socketId and charges above
    // 0, and if either is 0 the empty socket is drawn.
    for (const Case& c : {Case{"no sockets", kSword, kSoulshard, 5, false, ""},
                          Case{"no soulshard", 7001, 0, 5, true, slot->emptySocketSprite},
                          Case{"no charges", 7001, kSoulshard, 0, true, slot->emptySocketSprite},
                          Case{"soulshard", 7001, kSoulshard, 5, true, soulshardSprite}}) {
        SCOPED_TRACE(c.name);
        // A known wrong sprite is put in first, so a SetInfo that forgot to set the icon would be
        // noticed and not pass on the value of the previous case.
        slot->socketIcon->SetSprite("previous");
        auto item = Stack(c.templateId);
        item->socketId = c.socketId;
        item->socketCharges = c.socketCharges;
        slot->SetInfo(item, UiInventoryButtonType::Inventory);
        EXPECT_EQ(slot->socketWrapper->activeSelf(), c.shown);
        if (c.shown) EXPECT_EQ(slot->socketIcon->sprite(), c.icon);
    }
}

// Stacks count as the same item only if the rarity matches too. The bag holds 3 and 2 plain
// swords, which make 5, while the 7 arrows and the 4 swords of rarity 2 are left out.
TEST_F(UiInventoryItemTest, TheInventoryStateCountsOnlyStacksOfTheSameItem) {
    auto other = Stack(kSword, 4);
    other->rarity = 2;
    bag().inventory = {Stack(kSword, 3), Stack(kArrow, 7), Stack(kSword, 2), other};
    // Two equal stacks can stand apart in a bag loaded from the server.
    slot->SetInfo(Stack(kSword, 1), UiInventoryButtonType::PreviewOnly);
    slot->EnableQtyLabelWithInventoryState();
    EXPECT_TRUE(slot->amountIndicator->activeSelf());
    // The slot's own quantity comes first and the bag's total in brackets. The slot's stack is not
    // in the bag, so it does not add to the 5. The badge shows although there is only one piece.
    EXPECT_EQ(slot->amountText->text(), "1 (5)");
}

TEST_F(UiInventoryItemTest, LootingGoldAddsItsValueAsCoinsAndLetsTheEntryGo) {
    std::vector<std::shared_ptr<PlayerItem>> added;
    // The callback writes to a local vector, so it is unsubscribed as soon as the looting is done.
    int id = PlayerEvents::AddToInventory.Subscribe([&](const std::shared_ptr<PlayerItem>& i) { added.push_back(i); });
    auto gold = Stack(kGoldCoin, 150);
    slot->SetInfo(gold, UiInventoryButtonType::Loot);
    EXPECT_TRUE(slot->HandleLootAll());
    PlayerEvents::AddToInventory.Unsubscribe(id);
    std::vector<std::pair<int, int>> coins;
    for (const auto& stack : bag().inventory) coins.emplace_back(stack->ItemId(), stack->qty);
    // Gold is added by value and split into the larger coin: 150 gold becomes 1 platinum coin,
    // worth 100, and 50 gold coins. The looted stack of 150 does not go into the bag as it is.
    EXPECT_EQ(coins, (std::vector<std::pair<int, int>>{{kPlatinumCoin, 1}, {kGoldCoin, 50}}));
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"+150 gold."});
    ASSERT_FALSE(added.empty());
    // The event still carries the original stack of 150, so listeners can recognise the loot entry
    // even though the bag holds other stacks.
    EXPECT_EQ(added.back(), gold);
    EXPECT_TRUE(Paths().empty()) << "the caller saves";
}

TEST_F(UiInventoryItemTest, LootingAnItemChecksCapacity) {
    // A refused stack is refused whole: nothing of it reaches the bag, and the false result tells
    // the caller to keep the loot entry.
    auto stones = Stack(kStone, 100000);
    slot->SetInfo(stones, UiInventoryButtonType::Loot);
    EXPECT_FALSE(slot->HandleLootAll());
    EXPECT_TRUE(bag().inventory.empty());
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"This item is too heavy."});
    auto sword = Stack(kSword);
    slot->SetInfo(sword, UiInventoryButtonType::Loot);
    EXPECT_TRUE(slot->HandleLootAll());
    ASSERT_EQ(bag().inventory.size(), 1u);
    // An ordinary item goes into the bag as the same object, unlike gold, which is turned into new
    // coin stacks.
    EXPECT_EQ(bag().inventory[0], sword);
}

TEST_F(UiInventoryItemTest, AStackWithoutTemplateIsNotShownNorOpenedNorLooted) {
    auto* hub = AddHub();
    engine::testing::LogCapture log;
    auto unknown = std::make_shared<PlayerItem>();
    // The database has no template under this id, as can happen with a stack whose item is
    // unknown. The slot must warn once and look empty, and neither a tap nor looting may act on
    // the stack.
    unknown->SetGameItemById(424242);
    unknown->qty = 3;
    slot->SetInfo(unknown, UiInventoryButtonType::Loot);
    EXPECT_TRUE(slot->placeholderImage->gameObject()->activeSelf());
    EXPECT_FALSE(slot->itemImage->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    Tap();
    EXPECT_TRUE(hub->opened.empty());
    EXPECT_FALSE(slot->HandleLootAll());
    EXPECT_TRUE(bag().inventory.empty());
}

TEST_F(UiInventoryItemTest, APlaceholderShowsItsItemAsAPreviewOnceStarted) {
    // The fields are filled in before the step because the component looks up the item by name and
    // fills the slot when it starts. Its quantity of 25 is above one, so the badge text is set as
    // well.
    auto* holder = engine::GameObject::Create("holder")->AddComponent<UiInventoryItemPlaceholder>();
    holder->uiInventoryItem = slot;
    holder->itemNameToPlaceholder = "Arrow";
    holder->itemQtyToPlaceholder = 25;
    test.Step();
    ASSERT_NE(slot->GetCurrentPlayerItem(), nullptr);
    EXPECT_EQ(slot->GetCurrentPlayerItem()->ItemId(), kArrow);
    EXPECT_EQ(slot->GetCurrentPlayerItem()->qty, 25);
    EXPECT_EQ(slot->currentType, UiInventoryButtonType::PreviewOnly);
    EXPECT_EQ(slot->amountText->text(), "25");
}

}  // namespace
