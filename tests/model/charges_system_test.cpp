// Worn charged items on the engine's clock.
#include "engine/core/game_object.h"
#include "model/charges_system.h"
#include "model/game_item.h"
#include "model/player_item.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace game::testing {
namespace {

using namespace items;

// Starts every test with full HP and mana, so an item that restores them has nothing to do until
// the test takes some away.
class ChargesSystemTest : public PlayerTest {
protected:
    ChargesSystemTest() {
        charges = engine::GameObject::Create("chargesSystem")->AddComponent<ChargesSystem>();
        test.Step();
        character->currentHp = character->GetMaxHp();
        character->currentMana = character->GetMaxMana();
    }
    // Puts the stack into the given slot and returns the same shared object, so charges read
    // through the return value are those of the worn item.
    std::shared_ptr<PlayerItem> Worn(std::shared_ptr<PlayerItem>& slot, int itemId, int count) {
        slot = Stack(itemId);
        slot->charges = count;
        return slot;
    }
    // Starts the ticker half way into a period, so the ticks fall between the runs below.
    void Start() {
        charges->Initialize();
        test.RunFor(ChargesSystem::kTickSeconds / 2);
    }
    void Ticks(int n) { test.RunFor(n * ChargesSystem::kTickSeconds); }
    long InventoryPosts() {
        auto paths = Paths();
        return std::count(paths.begin(), paths.end(), "/character/inventory-update");
    }

    ChargesSystem* charges = nullptr;
};

TEST_F(ChargesSystemTest, AHealingChargeIsKeptAtFullHpAndManaAndUsedOncePerTickAfterADrop) {
    // Maps an item id to the action that decides whether a tick uses a charge. The worn boots,
    // helmet and legs of the later tests have no entry and lose one charge every tick.
    charges->_templates = {{kAmulet, std::make_shared<AmuletOfHealingChargesAction>()}};
    auto amulet = Worn(bag().amuletEqItem, kAmulet, 10);
    Start();
    Ticks(2);
    EXPECT_EQ(amulet->charges, 10);
    // One charge heals 5: from 7 below the maximum to 2 below, after which the second charge can
    // fill only the last 2.
    character->currentHp = character->GetMaxHp() - 7;
    Ticks(1);
    EXPECT_EQ(amulet->charges, 9);
    EXPECT_EQ(character->currentHp, character->GetMaxHp() - 2);
    Ticks(1);
    EXPECT_EQ(amulet->charges, 8);
    EXPECT_EQ(character->currentHp, character->GetMaxHp()) << "capped at the maximum";
    Ticks(2);
    EXPECT_EQ(amulet->charges, 8) << "full again";
}

TEST_F(ChargesSystemTest, TheEnergyRingLooksAtTheManaOnly) {
    charges->_templates = {{kDodgeRing, std::make_shared<EnergyRingChargesAction>()}};
    auto ring = Worn(bag().ringEqItem, kDodgeRing, 5);
    character->currentHp = 1;
    Start();
    Ticks(1);
    EXPECT_EQ(ring->charges, 5) << "low HP, full mana";
    // With mana at 0 the ring has work to do: one charge gives 10 mana, or less if the maximum is
    // lower, and HP stays at 1.
    character->currentMana = 0;
    Ticks(1);
    EXPECT_EQ(ring->charges, 4);
    EXPECT_EQ(character->currentMana, std::min(10, character->GetMaxMana()));
    EXPECT_EQ(character->currentHp, 1);
}

TEST_F(ChargesSystemTest, AnItemWithoutTemplateRunsOutAndTheInventoryIsPostedAtOnce) {
    auto boots = Worn(bag().bootsEqItem, kDodgeBoots, 3);
    Start();
    Ticks(2);
    EXPECT_EQ(boots->charges, 1);
    EXPECT_EQ(InventoryPosts(), 0);
    // The third tick uses the last charge and posts at once, with only three charges counted, far
    // below the 30 that ordinary use must pass. Later ticks find nothing to use, so no second post
    // follows.
    Ticks(1);
    EXPECT_EQ(boots->charges, 0);
    EXPECT_TRUE(boots->isUsedByCharges);
    EXPECT_EQ(InventoryPosts(), 1);
    EXPECT_EQ(bag().bootsEqItem, boots) << "a used-up item stays worn";
    Ticks(3);
    EXPECT_EQ(InventoryPosts(), 1);
}

TEST_F(ChargesSystemTest, ThirtyOneChargesPostOnceAfterTheTickThatPassesThirty) {
    // Three items use three charges a tick; the count passes 30 in the 11th tick.
    auto helmet = Worn(bag().helmetEqItem, kHelmet, 100);
    Worn(bag().legsEqItem, kLegs, 100);
    Worn(bag().bootsEqItem, kDodgeBoots, 100);
    Start();
    Ticks(10);
    EXPECT_EQ(InventoryPosts(), 0);
    // Ten ticks of three charges make exactly 30, which is not yet enough. The 11th makes 33 and
    // posts, and the count restarts from 0, not from the surplus 3.
    EXPECT_EQ(charges->playerSaveCounter, 30);
    Ticks(1);
    EXPECT_EQ(InventoryPosts(), 1);
    EXPECT_EQ(charges->playerSaveCounter, 0);
    EXPECT_EQ(helmet->charges, 89);
}

TEST_F(ChargesSystemTest, ItemsChargedElsewhereAndStacksInTheBagKeepTheirCharges) {
    // The flag is set on a copy, so the sword in the database keeps its own setting.
    auto avoided = std::make_shared<GameItem>(*database.GetItemById(kSword));
    avoided->avoidUsageChargesInManager = true;
    bag().weaponEqItem = std::make_shared<PlayerItem>();
    bag().weaponEqItem->SetGameItem(avoided);
    bag().weaponEqItem->charges = 4;
    // The same boots lose charges when worn, so only their place in the bag spares them here.
    auto inBag = Stack(kDodgeBoots);
    inBag->charges = 4;
    bag().inventory.push_back(inBag);
    Start();
    Ticks(3);
    EXPECT_EQ(bag().weaponEqItem->charges, 4);
    EXPECT_EQ(inBag->charges, 4);
    EXPECT_TRUE(charges->GetEqItemsWithCharges().empty());
}

TEST_F(ChargesSystemTest, ASecondInitializeStartsNothing) {
    auto boots = Worn(bag().bootsEqItem, kDodgeBoots, 20);
    Start();
    charges->Initialize();
    charges->Initialize();
    Ticks(2);
    // One routine takes 2 of the 20 charges in two ticks; three would have taken 6 and left 14.
    EXPECT_EQ(boots->charges, 18);
}

}  // namespace
}  // namespace game::testing
