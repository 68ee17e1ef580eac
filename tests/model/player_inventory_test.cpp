/*
 * Checks the bag, the worn equipment and the gold kept as coins. The tests arrange stacks either
 * through AddToInventory, which applies the weight and merge rules, or by writing into the lists
 * directly, which skips them. EventLog then records which events the operation raises and in what
 * order, while the fixture records toasts and posts. Stack makes an item from the test catalogue,
 * and Loaded makes one that may lack a template.
 */
#include "model/player_inventory.h"

#include "model/eq_item_save_data.h"
#include "model/player_events.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

namespace items = testing::items;

// Records the four item events in the order they are raised.
class EventLog {
public:
    // The ids are stored in the order of the subscriptions, and the destructor relies on that
    // order to pair each id with its event.
    EventLog() {
        ids_ = {PlayerEvents::AddToEq.Subscribe(Recorder("AddToEq")),
                PlayerEvents::RemoveFromEq.Subscribe(Recorder("RemoveFromEq")),
                PlayerEvents::AddToInventory.Subscribe(Recorder("AddToInventory")),
                PlayerEvents::RemoveFromInventory.Subscribe(Recorder("RemoveFromInventory"))};
    }
    // The listeners hold a pointer to this object and the events are static, so they must be
    // removed before the log goes away.
    ~EventLog() {
        PlayerEvents::AddToEq.Unsubscribe(ids_[0]);
        PlayerEvents::RemoveFromEq.Unsubscribe(ids_[1]);
        PlayerEvents::AddToInventory.Unsubscribe(ids_[2]);
        PlayerEvents::RemoveFromInventory.Unsubscribe(ids_[3]);
    }
    // "Event itemId×qty" per raise.
    std::vector<std::string> events;

private:
    // Builds the text at the moment of the raise, so later changes to the stack do not alter it. A
    // null stack or one without template is written with id 0.
    PlayerItemEvent::Listener Recorder(std::string name) {
        return [this, name](const std::shared_ptr<PlayerItem>& item) {
            int id = item && item->gameItem() ? item->gameItem()->id : 0;
            events.push_back(name + " " + std::to_string(id) + "x" + std::to_string(item ? item->qty : 0));
        };
    }
    std::vector<int> ids_;
};

class PlayerInventoryTest : public testing::PlayerTest {
protected:
    // (item id, qty) of each bag stack, in bag order.
    std::vector<std::pair<int, int>> BagContents() {
        // Takes the id from the save data and not from the template, so stacks of unknown items
        // show their id too.
        std::vector<std::pair<int, int>> out;
        for (const auto& stack : bag().inventory) out.emplace_back(stack->ToEqItemSaveData().itemId, stack->qty);
        return out;
    }
};

// A stack as loaded from the server: with the content's template, or without one for an id the
// content does not know.
std::shared_ptr<PlayerItem> Loaded(int itemId, int qty) {
    // The zeros are charges, the used-up flag, socket, socket charges and rarity, so two loaded
    // stacks differ by id and quantity alone.
    return EqItemSaveData{itemId, qty, 0, false, 0, 0, 0, ""}.ToPlayerItem();
}

TEST_F(PlayerInventoryTest, IdenticalStacksMergeAndAnyDifferenceButQuantityKeepsThemApart) {
    // Each row changes one property of the second sword. In the first row the quantities 1 and 4
    // merge to 5; in the others the sword must stay apart, since merging would lose the property.
    struct Case {
        const char* what;
        std::function<void(PlayerItem&)> change;
        bool merges;
    } cases[] = {
        {"only the quantity differs", [](PlayerItem& s) { s.qty = 4; }, true},
        {"charges", [](PlayerItem& s) { s.charges = 3; }, false},
        {"used up", [](PlayerItem& s) { s.isUsedByCharges = true; }, false},
        {"socket", [](PlayerItem& s) { s.socketId = items::kSoulshard; }, false},
        {"socket charges", [](PlayerItem& s) { s.socketCharges = 2; }, false},
        {"rarity", [](PlayerItem& s) { s.rarity = 1; }, false},
        {"rarity effect", [](PlayerItem& s) { s.rarityEffect = "critChance_5"; }, false},
        {"template", [](PlayerItem& s) { s.SetGameItem(ItemDatabase::Instance()->GetItemById(items::kShield)); }, false},
    };
    for (const auto& c : cases) {
        bag().inventory.clear();
        auto first = Stack(items::kSword);
        ASSERT_TRUE(bag().AddToInventory(first));
        auto second = Stack(items::kSword);
        c.change(*second);
        // Created after the first sword was added, so it sees just the second addition.
        EventLog events;
        ASSERT_TRUE(bag().AddToInventory(second));
        if (c.merges) {
            ASSERT_EQ(bag().inventory.size(), 1u) << c.what;
            // The stack already in the bag survives and takes over the quantity. The second object
            // does not enter the bag.
            EXPECT_EQ(bag().inventory[0], first) << c.what;
            EXPECT_EQ(first->qty, 5) << c.what;
        } else {
            ASSERT_EQ(bag().inventory.size(), 2u) << c.what;
            EXPECT_EQ(bag().inventory[1], second) << c.what << ": the object itself is appended";
        }
        ASSERT_EQ(events.events.size(), 1u);
        // rfind with position 0 succeeds only at the start of the text, so this tests the prefix.
        EXPECT_EQ(events.events[0].rfind("AddToInventory ", 0), 0u) << "the added object, merged or not";
    }
}

TEST_F(PlayerInventoryTest, StacksOfUnknownItemsMergeOnlyWithTheSameId) {
    // Neither id has a template. Comparing templates alone would find both missing, treat A and B
    // as the same item and merge them.
    constexpr int kUnknownA = 777001;
    constexpr int kUnknownB = 777002;
    ASSERT_TRUE(bag().AddToInventory(Loaded(kUnknownA, 2)));
    ASSERT_TRUE(bag().AddToInventory(Loaded(kUnknownB, 3)));
    // Finds the first stack past the one of B: 2 + 1 = 3.
    ASSERT_TRUE(bag().AddToInventory(Loaded(kUnknownA, 1)));
    ASSERT_TRUE(bag().AddToInventory(Stack(items::kSword)));
    EXPECT_EQ(BagContents(), (std::vector<std::pair<int, int>>{{kUnknownA, 3}, {kUnknownB, 3}, {items::kSword, 1}}));
    // Removal compares ids in the same way, so the stack of A is untouched.
    bag().RemoveFromInventory(Loaded(kUnknownB, 3));
    EXPECT_EQ(BagContents(), (std::vector<std::pair<int, int>>{{kUnknownA, 3}, {items::kSword, 1}}));
}

TEST_F(PlayerInventoryTest, RemovingFiveFromStacksOfThreeAndFourLeavesTwo) {
    bag().inventory = {Stack(items::kArrow, 3), Stack(items::kStone, 1), Stack(items::kArrow, 4)};
    auto second = bag().inventory[2];
    EventLog events;
    // The first stack gives its 3 and disappears, the last gives 2 of its 4. The stone between
    // them stays.
    bag().RemoveFromInventory(Stack(items::kArrow, 5));
    EXPECT_EQ(BagContents(), (std::vector<std::pair<int, int>>{{items::kStone, 1}, {items::kArrow, 2}}));
    EXPECT_EQ(bag().inventory[1], second);
    // One event for the whole removal, with the quantity asked for and not one per stack touched.
    EXPECT_EQ(events.events, std::vector<std::string>{"RemoveFromInventory 2544x5"});
    EXPECT_EQ(bag().GetItemQty(*Stack(items::kArrow)), 2);
    EXPECT_TRUE(bag().HasItem(*Stack(items::kArrow), 2));
    EXPECT_FALSE(bag().HasItem(*Stack(items::kArrow), 3));
}

TEST_F(PlayerInventoryTest, RemovingMoreThanTheBagHoldsTakesWhatThereIs) {
    bag().inventory = {Stack(items::kArrow, 3)};
    // Ten are asked for and three are there. The bag ends up empty, so a caller who needs the full
    // amount has to test with HasItem first.
    bag().RemoveFromInventory(Stack(items::kArrow, 10));
    EXPECT_TRUE(bag().inventory.empty());
}

TEST_F(PlayerInventoryTest, NegativeQuantitiesAreRefused) {
    bag().inventory = {Stack(items::kArrow, 3)};
    EventLog events;
    // Adding -2 would take arrows away, and removing -2 below would add them. Both are refused
    // without an event.
    EXPECT_FALSE(bag().AddToInventory(Stack(items::kArrow, -2)));
    bag().RemoveFromInventory(Stack(items::kArrow, -2));
    EXPECT_EQ(BagContents(), (std::vector<std::pair<int, int>>{{items::kArrow, 3}}));
    EXPECT_TRUE(events.events.empty());
}

TEST_F(PlayerInventoryTest, AStackTooHeavyForTheFreeCapacityIsRefused) {
    // A level-1 Knight carries 49,500; a stone weighs 500.
    ASSERT_TRUE(bag().AddToInventory(Stack(items::kStone, 99)));
    EventLog events;
    // The 99 stones weigh exactly 49,500, which still fits and leaves nothing free, so one more is
    // refused as a whole.
    EXPECT_FALSE(bag().AddToInventory(Stack(items::kStone, 1)));
    EXPECT_EQ(BagContents(), (std::vector<std::pair<int, int>>{{items::kStone, 99}}));
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"This item is too heavy.", engine::ToastType::Error}}));
    EXPECT_TRUE(bag().AddToInventory(Stack(items::kStone, 1), true)) << "unless the test is skipped";
}

TEST_F(PlayerInventoryTest, BoostsAreUsedOnArrival) {
    // The boost takes effect at once and is not kept, so the bag stays empty although the call
    // returns true. Three in one stack count like one.
    EXPECT_TRUE(bag().AddToInventory(Stack(items::kExpBoost, 3)));
    EXPECT_TRUE(bag().AddToInventory(Stack(items::kExpeditionBoost)));
    EXPECT_TRUE(bag().inventory.empty());
    EXPECT_EQ(character->expBoostTime, 200) << "once for the whole stack";
    EXPECT_EQ(character->expeditionBoostTime, 200);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"2x EXP Boost for 10 minutes!",
                                                      "2x Expedition Time Boost for 10 minutes!"}));
}

// One row of the equip table. The stack to wear is put into the bag after setUp has run, and the
// remaining fields give the expected state. In worn, the pair {0, 0} stands for an empty slot.
struct EquipCase {
    const char* what;
    std::function<void(testing::PlayerTest&, PlayerInventory&)> setUp;
    int equipId;
    int equipQty;
    SlotType slot;
    std::vector<std::pair<int, int>> bagAfter;
    // Worn after, by slot name.
    std::vector<std::pair<std::string, std::pair<int, int>>> worn;
    std::vector<std::string> events;
    std::vector<std::string> toasts;
};

// Returns a reference to the slot itself, so that the tests can also assign to it. A name outside
// the list gives the boots, so a mistyped name would not be noticed here.
std::shared_ptr<PlayerItem>& SlotNamed(PlayerInventory& inventory, const std::string& name) {
    if (name == "helmet") return inventory.helmetEqItem;
    if (name == "armor") return inventory.armorEqItem;
    if (name == "weapon") return inventory.weaponEqItem;
    if (name == "shield") return inventory.shieldEqItem;
    if (name == "ammo") return inventory.ammoEqItem;
    return inventory.bootsEqItem;
}

TEST_F(PlayerInventoryTest, EquipTable) {
    auto wear = [](const char* slotName, int id, int qty = 1) {
        // Captures by value, because the returned function runs after wear has returned and its
        // parameters are gone.
        return [=](testing::PlayerTest& t, PlayerInventory& inventory) {
            auto stack = std::make_shared<PlayerItem>();
            stack->SetGameItem(t.database.GetItemById(id));
            stack->qty = qty;
            SlotNamed(inventory, slotName) = stack;
        };
    };
    auto nothing = [](testing::PlayerTest&, PlayerInventory&) {};
    // When a slot is taken, the worn stack goes into the bag first, then leaves the slot, and only
    // then is the new one taken out and worn. That explains the arrows: the worn 20 join the 50 in
    // the bag, and all 70 are worn. A single piece such as a helmet leaves the rest of its stack
    // behind. The refused rows raise no event at all.
    const EquipCase cases[] = {
        {"one helmet of a stack of three", nothing, items::kHelmet, 3, SlotType::Head,
         {{items::kHelmet, 2}}, {{"helmet", {items::kHelmet, 1}}},
         {"RemoveFromInventory 2457x1", "AddToEq 2457x1"}, {}},
        {"fifty arrows as a whole", nothing, items::kArrow, 50, SlotType::Ammo,
         {}, {{"ammo", {items::kArrow, 50}}},
         {"RemoveFromInventory 2544x50", "AddToEq 2544x50"}, {}},
        {"stackable spears as a whole", nothing, items::kSpear, 4, SlotType::OneHanded,
         {}, {{"weapon", {items::kSpear, 4}}},
         {"RemoveFromInventory 2389x4", "AddToEq 2389x4"}, {}},
        {"the same arrows again merge with the worn ones", wear("ammo", items::kArrow, 20), items::kArrow, 50,
         SlotType::Ammo, {}, {{"ammo", {items::kArrow, 70}}},
         {"AddToInventory 2544x20", "RemoveFromEq 2544x20", "RemoveFromInventory 2544x70", "AddToEq 2544x70"}, {}},
        {"replacing a worn helmet returns it first", wear("helmet", items::kHelmet), items::kHelmet, 1, SlotType::Head,
         {{items::kHelmet, 1}}, {{"helmet", {items::kHelmet, 1}}},
         {"AddToInventory 2457x1", "RemoveFromEq 2457x1", "RemoveFromInventory 2457x1", "AddToEq 2457x1"}, {}},
        {"a two-handed weapon replaces weapon and shield",
         [=](testing::PlayerTest& t, PlayerInventory& inventory) {
             // Both hands are filled, so the two-handed axe has to send two pieces back: first the
             // weapon, then the shield.
             wear("weapon", items::kSword)(t, inventory);
             wear("shield", items::kShield)(t, inventory);
         },
         items::kTwoHandedAxe, 1, SlotType::TwoHanded, {{items::kSword, 1}, {items::kShield, 1}},
         {{"weapon", {items::kTwoHandedAxe, 1}}, {"shield", {0, 0}}},
         {"AddToInventory 2383x1", "RemoveFromEq 2383x1", "AddToInventory 2509x1", "RemoveFromEq 2509x1",
          "RemoveFromInventory 2432x1", "AddToEq 2432x1"},
         {}},
        {"a shield takes the two-handed weapon off", wear("weapon", items::kTwoHandedAxe), items::kShield, 1,
         SlotType::Shield, {{items::kTwoHandedAxe, 1}},
         {{"weapon", {0, 0}}, {"shield", {items::kShield, 1}}},
         {"AddToInventory 2432x1", "RemoveFromEq 2432x1", "RemoveFromInventory 2509x1", "AddToEq 2509x1"}, {}},
        {"below the item's level", nothing, items::kHighLevelArmor, 1, SlotType::Body,
         {{items::kHighLevelArmor, 1}}, {{"armor", {0, 0}}}, {}, {"Your level is too low."}},
        {"another class's item", nothing, items::kSorcererRobe, 1, SlotType::Body,
         {{items::kSorcererRobe, 1}}, {{"armor", {0, 0}}}, {}, {"This item cannot be used by your profession"}},
        {"a slot type outside the table", nothing, items::kHelmet, 1, SlotType::None,
         {{items::kHelmet, 1}}, {{"helmet", {0, 0}}}, {}, {}},
    };
    for (const auto& c : cases) {
        bag().inventory.clear();
        // Empties the six slots the table uses, so that no row finds the equipment of an earlier
        // one.
        for (const char* slot : {"helmet", "armor", "weapon", "shield", "ammo", "boots"}) SlotNamed(bag(), slot) = nullptr;
        c.setUp(*this, bag());
        auto chosen = Stack(c.equipId, c.equipQty);
        // Goes straight into the list, so the new stack neither merges with one already there nor
        // raises an event.
        bag().inventory.push_back(chosen);
        ForgetToasts();
        EventLog events;
        // Receives the very object that lies in the bag, not a copy with equal values.
        bag().AddToEq(c.slot, chosen);
        EXPECT_EQ(BagContents(), c.bagAfter) << c.what;
        for (const auto& [slotName, expected] : c.worn) {
            const auto& worn = SlotNamed(bag(), slotName);
            // Null and a stack without template both read as id 0, so an empty slot compares equal
            // to {0, 0}.
            std::pair<int, int> actual{worn && worn->gameItem() ? worn->gameItem()->id : 0, worn ? worn->qty : 0};
            EXPECT_EQ(actual, expected) << c.what << ": " << slotName;
        }
        EXPECT_EQ(events.events, c.events) << c.what;
        EXPECT_EQ(ToastTexts(), c.toasts) << c.what;
    }
}

TEST_F(PlayerInventoryTest, EquippingTakesFromTheChosenStackNotAnEqualOne) {
    // A loaded bag may hold identical stacks side by side.
    auto first = Stack(items::kHelmet, 2);
    auto chosen = Stack(items::kHelmet, 2);
    bag().inventory = {first, chosen};
    // Both stacks are equal in value, so only the object's identity tells them apart. Searching by
    // equality would take the helmet from the first one.
    bag().AddToEq(SlotType::Head, chosen);
    EXPECT_EQ(first->qty, 2);
    EXPECT_EQ(chosen->qty, 1);

    auto arrows = Stack(items::kArrow, 10);
    auto chosenArrows = Stack(items::kArrow, 30);
    bag().inventory = {arrows, chosenArrows};
    bag().AddToEq(SlotType::Ammo, chosenArrows);
    // A stack worn as a whole is moved and not copied: the slot holds the same object that was in
    // the bag.
    EXPECT_EQ(bag().ammoEqItem, chosenArrows);
    ASSERT_EQ(bag().inventory.size(), 1u);
    EXPECT_EQ(bag().inventory[0], arrows);
    EXPECT_EQ(arrows->qty, 10);
}

TEST_F(PlayerInventoryTest, AnItemNotInTheBagIsNotWorn) {
    // The helmet was created for this call and never entered the bag. Wearing it would create an
    // item out of nothing.
    bag().AddToEq(SlotType::Head, Stack(items::kHelmet));
    EXPECT_EQ(bag().helmetEqItem, nullptr);
}

TEST_F(PlayerInventoryTest, UnequippingSucceedsAboveCapacityAndDiscardingRaisesNothing) {
    bag().bootsEqItem = Stack(items::kDodgeBoots);
    // 200 stones weigh 100,000 against a limit of 49,500, so the free capacity is negative before
    // the boots come off.
    bag().AddToInventory(Stack(items::kStone, 200), true);
    ASSERT_LT(character->GetCap(), 0);
    EventLog events;
    // Goes into the bag regardless of weight and without a toast; refusing it would leave the
    // player unable to undress.
    bag().RemoveFromEq(SlotType::Feet, false);
    EXPECT_EQ(bag().bootsEqItem, nullptr);
    EXPECT_EQ(bag().GetItemQty(*Stack(items::kDodgeBoots)), 1);
    EXPECT_EQ(events.events, (std::vector<std::string>{"AddToInventory 2195x1", "RemoveFromEq 2195x1"}));
    EXPECT_TRUE(ToastTexts().empty());

    bag().ammoEqItem = Stack(items::kArrow, 5);
    events.events.clear();
    // With true the stack is dropped instead of returned to the bag, and neither of the two events
    // is raised.
    bag().RemoveFromEq(SlotType::Ammo, true);
    EXPECT_EQ(bag().ammoEqItem, nullptr);
    EXPECT_EQ(bag().GetItemQty(*Stack(items::kArrow)), 0) << "used up in battle: gone";
    EXPECT_TRUE(events.events.empty());
}

TEST_F(PlayerInventoryTest, ArmorDefenseAndRarityBonusSumTheirSlots) {
    bag().helmetEqItem = Stack(items::kHelmet);  // armor 5
    bag().legsEqItem = Stack(items::kLegs);      // armor 7
    bag().legsEqItem->rarity = 2;                // 7.7 -> 8
    bag().shieldEqItem = Stack(items::kShield);  // defense 14
    bag().weaponEqItem = Stack(items::kSword);   // defense 8
    bag().ringEqItem = Stack(items::kDodgeRing);
    bag().ringEqItem->rarityEffect = "critChance_5";
    bag().weaponEqItem->rarityEffect = "critChance_10";
    bag().ammoEqItem = Stack(items::kArrow, 5);
    bag().ammoEqItem->rarityEffect = "critChance_50";
    // The helmet gives 5 and the legs 7, raised by their rarity to 7.7 and rounded to 8: 13 in
    // all.
    EXPECT_EQ(bag().GetTotalArmor(), 13);
    // Shield and weapon both count: 14 + 8.
    EXPECT_EQ(bag().GetTotalDefense(), 22);
    // 5 from the ring and 10 from the weapon. The 50 on the arrows must be left out.
    EXPECT_EQ(bag().GetTotalRarityBonus().critChance, 15) << "the ammunition does not count";
}

class PlayerGoldTest : public PlayerInventoryTest {
protected:
    // Compares with a fresh stack, so it counts plain coins and not those with a rarity or another
    // difference.
    int Coins(int id) { return bag().GetItemQty(*Stack(id)); }
};

TEST_F(PlayerGoldTest, AddGoldMakesTheFewestCoins) {
    // 123,456 splits into 12 coins of 10,000, 34 of 100 and 56 of 1. A denomination that is not
    // needed raises no event, so 100 gives one event and 0 gives none.
    struct Case {
        int amount;
        int crystal, platinum, gold;
        int events;
    } cases[] = {{123456, 12, 34, 56, 3}, {100, 0, 1, 0, 1}, {10000, 1, 0, 0, 1}, {99, 0, 0, 99, 1}, {0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        bag().inventory.clear();
        ForgetToasts();
        EventLog events;
        // An amount of 0 succeeds too and still shows the toast "+0 gold."
        EXPECT_TRUE(bag().AddGold(c.amount));
        EXPECT_EQ(Coins(items::kCrystalCoin), c.crystal) << c.amount;
        EXPECT_EQ(Coins(items::kPlatinumCoin), c.platinum) << c.amount;
        EXPECT_EQ(Coins(items::kGoldCoin), c.gold) << c.amount;
        EXPECT_EQ(static_cast<int>(events.events.size()), c.events) << "one addition per denomination";
        EXPECT_EQ(bag().GetTotalGold(), c.amount);
        EXPECT_EQ(ToastTexts(), std::vector<std::string>{"+" + std::to_string(c.amount) + " gold."});
    }
    ForgetToasts();
    // The second argument turns the toast off.
    EXPECT_TRUE(bag().AddGold(5, true));
    EXPECT_TRUE(ToastTexts().empty());
}

TEST_F(PlayerGoldTest, AddGoldAddsAllTheCoinsOrNone) {
    // Leaves room for 60 coins of weight 10 each.
    bag().AddToInventory(Stack(items::kStone, 97), true);
    // 49,500 less 97 × 500.
    ASSERT_EQ(character->GetCap(), 1000);
    ForgetToasts();
    // The single coin of 10,000 would fit by itself, but the amount is judged as a whole. Adding
    // the coins one denomination at a time would leave the player with part of the sum.
    EXPECT_FALSE(bag().AddGold(10000 + 5000 + 99)) << "1 + 50 + 99 coins do not fit";
    EXPECT_EQ(bag().GetTotalGold(), 0);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"This item is too heavy."});
    EXPECT_TRUE(bag().AddGold(10000 + 5000 + 9));
    EXPECT_EQ(bag().GetTotalGold(), 15009);
    // A negative amount is refused and the total stays as it was.
    EXPECT_FALSE(bag().AddGold(-1));
    EXPECT_EQ(bag().GetTotalGold(), 15009);
}

TEST_F(PlayerGoldTest, RemoveGoldGivesTheChangeBackAsTheFewestCoins) {
    // The payment breaks larger coins when needed: 250 from 300 leaves 50 as change. Paying 1 from
    // 10,000 leaves 9,999, given back as 99 coins of 100 and 99 of 1.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> coins;
        int pay;
        int crystal, platinum, gold;
    } cases[] = {
        {"250 from three coins of 100", {{items::kPlatinumCoin, 3}}, 250, 0, 0, 50},
        {"1 from a coin of 10,000", {{items::kCrystalCoin, 1}}, 1, 0, 99, 99},
        {"everything", {{items::kGoldCoin, 5}, {items::kPlatinumCoin, 2}}, 205, 0, 0, 0},
        {"nothing", {{items::kGoldCoin, 5}}, 0, 0, 0, 5},
    };
    for (const auto& c : cases) {
        bag().inventory.clear();
        for (const auto& [id, qty] : c.coins) bag().inventory.push_back(Stack(id, qty));
        ForgetToasts();
        // Paying 0 succeeds, changes no coin and shows "-0 gold."
        EXPECT_TRUE(bag().RemoveGold(c.pay)) << c.what;
        EXPECT_EQ(Coins(items::kCrystalCoin), c.crystal) << c.what;
        EXPECT_EQ(Coins(items::kPlatinumCoin), c.platinum) << c.what;
        EXPECT_EQ(Coins(items::kGoldCoin), c.gold) << c.what;
        EXPECT_EQ(ToastTexts(), std::vector<std::string>{"-" + std::to_string(c.pay) + " gold."}) << c.what;
    }
}

TEST_F(PlayerGoldTest, PayingNeverLosesGoldEvenAboveCapacity) {
    bag().inventory = {Stack(items::kCrystalCoin, 1)};
    // The stones alone use up the whole limit, and the skipped weight test lets them in on top of
    // the coin.
    bag().AddToInventory(Stack(items::kStone, 99), true);
    ASSERT_LT(character->GetCap(), 1980);
    // The change is 198 coins in place of one and cannot fit. It has to be handed out all the
    // same, or paying 1 would cost 10,000.
    EXPECT_TRUE(bag().RemoveGold(1, true));
    EXPECT_EQ(bag().GetTotalGold(), 9999);
}

TEST_F(PlayerGoldTest, PayingMoreThanTheBagHoldsOrANegativeAmountTakesNothing) {
    bag().inventory = {Stack(items::kPlatinumCoin, 2), Stack(items::kGoldCoin, 5)};
    EventLog events;
    // One more than the 205 in the bag. The sum is tested before any coin is taken, so there is no
    // partial payment, no event and no toast.
    EXPECT_FALSE(bag().RemoveGold(206));
    EXPECT_FALSE(bag().RemoveGold(-50)) << "a negative payment would create gold";
    EXPECT_EQ(bag().GetTotalGold(), 205);
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(ToastTexts().empty());
}

TEST_F(PlayerGoldTest, OnlyPlainCoinsCountAsGold) {
    auto rare = Stack(items::kCrystalCoin, 1);
    // The effect makes this coin differ from a plain one, so its 10,000 is not counted and cannot
    // be spent as ordinary gold.
    rare->rarityEffect = "critChance_1";
    bag().inventory = {rare, Stack(items::kGoldCoin, 3)};
    EXPECT_EQ(bag().GetTotalGold(), 3);
    EXPECT_TRUE(bag().HasGold(3));
    // The failed test shows a warning by itself, while the successful one before it shows nothing.
    EXPECT_FALSE(bag().HasGold(4));
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"Not enough gold.", engine::ToastType::Warning}}));
}

TEST_F(PlayerGoldTest, StacksWithoutTemplateAreNoCoins) {
    // With no template for the coins and none for the sword, a comparison of templates would take
    // the swords for coins. In the first row nothing counts as gold and the payment fails. In the
    // second the known coin of 10,000 pays 1, and the change arrives as stacks that keep their ids
    // although the content does not know them.
    struct Case {
        const char* what;
        std::vector<int> unknownIds;  // left out of the content
        std::vector<std::pair<int, int>> bagBefore;
        int total;
        int pay;
        bool paid;
        std::vector<std::pair<int, int>> bagAfter;
    } cases[] = {
        {"no items file", {items::kGoldCoin, items::kPlatinumCoin, items::kCrystalCoin, items::kSword},
         {{items::kSword, 2}, {items::kGoldCoin, 5}}, 0, 1, false, {{items::kSword, 2}, {items::kGoldCoin, 5}}},
        {"content without the small coins", {items::kGoldCoin, items::kPlatinumCoin, items::kSword},
         {{items::kCrystalCoin, 1}, {items::kSword, 2}}, 10000, 1, true,
         {{items::kSword, 2}, {items::kPlatinumCoin, 99}, {items::kGoldCoin, 99}}},
    };
    for (const auto& c : cases) {
        // Starts again from the full catalogue, because the previous row removed items from it.
        database.items = testing::Catalogue();
        std::erase_if(database.items, [&](const auto& item) {
            return std::find(c.unknownIds.begin(), c.unknownIds.end(), item->id) != c.unknownIds.end();
        });
        bag().inventory.clear();
        // Loaded keeps the id even where the reduced content has no template for it.
        for (const auto& [id, qty] : c.bagBefore) bag().inventory.push_back(Loaded(id, qty));
        EXPECT_EQ(bag().GetTotalGold(), c.total) << c.what;
        EXPECT_EQ(bag().RemoveGold(c.pay, true), c.paid) << c.what;
        // Compares by id and in bag order, so it also sees stacks without template, which the gold
        // total leaves out.
        EXPECT_EQ(BagContents(), c.bagAfter) << c.what << ": the sword is not taken as payment";
    }
}

TEST_F(PlayerInventoryTest, SavingPostsTheWholeInventoryUnderTheWriteKeys) {
    bag().helmetEqItem = Stack(items::kHelmet);
    bag().inventory = {Stack(items::kCrystalCoin, 3)};
    bag().SaveInventoryData();
    // The body must already be complete when the call returns, so it still says 3. Building it
    // later would save a state the caller never asked to save.
    bag().inventory[0]->qty = 1;  // after the call: not in the body
    auto bodies = BodiesOf("/character/inventory-update");
    ASSERT_EQ(bodies.size(), 1u);
    // The fields after itemId and qty are the same for both stacks, so the text is written once
    // and inserted twice. The order of the keys matters, because the whole body is compared as
    // text.
    const char* item = R"("charges":0,"isUsedByCharges":false,"socketId":0,"socketCharges":0,"rarity":0,"rarityEffect":"")";
    EXPECT_EQ(bodies[0].dump(), std::string(R"({"characterId":"c1","helmetEqItem":{"itemId":2457,"qty":1,)") + item +
                                    R"(},"armorEqItem":null,"legsEqItem":null,"bootsEqItem":null,"ringEqItem":null,)"
                                    R"("amuletEqItem":null,"weaponEqItem":null,"shieldEqItem":null,"ammoEqItem":null,)"
                                    R"("items":[{"itemId":2160,"qty":3,)" +
                                    item + "}]}");
}

TEST_F(PlayerInventoryTest, EmbeddingASoulshardTakesOneFromTheBagAndPosts) {
    auto sword = Stack(items::kSword);
    bag().inventory = {sword, Stack(items::kSoulshard, 2)};
    // A stone is refused with a toast. The socket stays empty and nothing is posted, as the count
    // of two bodies at the end shows.
    EXPECT_FALSE(sword->EmbedSocket(database.GetItemById(items::kStone)));
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"It's not a soulshard!"});
    EXPECT_EQ(sword->socketId, 0);

    // The call gets just the template, so it takes the shard out of the bag itself: one of the two
    // is used up. It also sets the socket's charges to 12.
    EXPECT_TRUE(sword->EmbedSocket(database.GetItemById(items::kSoulshard)));
    EXPECT_EQ(sword->socketId, items::kSoulshard);
    EXPECT_EQ(sword->socketCharges, 12);
    EXPECT_EQ(bag().GetItemQty(*Stack(items::kSoulshard)), 1);
    // Clears id and charges together and posts as well, which gives the second body.
    sword->ClearSocket();
    EXPECT_EQ(sword->socketId, 0);
    EXPECT_EQ(sword->socketCharges, 0);
    auto bodies = BodiesOf("/character/inventory-update");
    ASSERT_EQ(bodies.size(), 2u);
    // The sword is the first stack in the bag, so its socket is found in entry 0 of both bodies,
    // first filled and then empty.
    EXPECT_EQ(bodies[0]["items"][0]["socketId"], items::kSoulshard);
    EXPECT_EQ(bodies[1]["items"][0]["socketId"], 0);
}

}  // namespace
}  // namespace game
