/*
 * Checks how worn items lower a hit. ApplyDamageReduction changes the BattleHit in place, choosing
 * a percentage by the hit's element, and may take a charge from the item behind the reduction.
 * BattleState collects the reductions of the worn items in a fixed order, and a hit is passed
 * through them one after another, each working on the value the last one left. The stance factors
 * are checked separately, as plain constants.
 */
#include "battle/damage_reduction.h"

#include "battle/battle_hit.h"
#include "battle/battle_state.h"
#include "battle/damage_factor.h"
#include "tests/battle/hit_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::Item;
using testing::Template;

BattleHit Hit(int value, std::string element) {
    BattleHit hit;
    hit.isHit = true;
    hit.value = value;
    hit.element = std::move(element);
    return hit;
}

TEST(DamageReductionTest, TheElementPicksThePercentageAndHalvesGoToEven) {
    // Each percentage is different, so a wrong pick shows in the result: 10 fire damage at 30
    // percent leaves 7, at earth's 40 it would leave 6. The "melee" element picks the physical
    // percentage, while "physical" itself picks none.
    DamageReduction reduction;
    reduction.physical = 10;
    reduction.magical = 90;
    reduction.energy = 20;
    reduction.fire = 30;
    reduction.earth = 40;
    struct Case {
        int value;
        std::string element;
        int expected;
    };
    // The first two rows fix the rounding together: rounding halves up would make 22.5 into 23,
    // and cutting the fraction off would make 13.5 into 13.
    for (const Case& c : {
             Case{15, "melee", 14},  // 13.5
             Case{25, "melee", 22},  // 22.5
             Case{10, "energy", 8},
             Case{10, "fire", 7},
             Case{10, "earth", 6},
             Case{10, "poison", 6},  // poison is absorbed as earth
             Case{10, "physical", 10},
             Case{10, "magic", 10},  // the magic percentage is carried but never picked
             Case{10, "", 10},
         }) {
        BattleHit hit = Hit(c.value, c.element);
        reduction.ApplyDamageReduction(hit);
        EXPECT_EQ(hit.value, c.expected) << c.value << " " << c.element;
    }
}

TEST(DamageReductionTest, ZeroPercentLeavesTheHit) {
    DamageReduction reduction;
    // Only fire is set, so the melee hit meets a physical percentage of zero even though the
    // reduction is not empty.
    reduction.fire = 50;
    BattleHit hit = Hit(7, "melee");
    reduction.ApplyDamageReduction(hit);
    EXPECT_EQ(hit.value, 7);
}

std::shared_ptr<PlayerItem> ChargedFireAmulet(int charges) {
    GameItem amulet = Template(2198, "Ember Amulet");
    amulet.slotType = "amulet";
    // The template's count marks the item as a charged one; the charges still left are kept on the
    // item itself and are what gets used up.
    amulet.charges = 200;
    amulet.absorbPercentFire = 50;
    auto item = Item(amulet);
    item->charges = charges;
    return item;
}

TEST(DamageReductionTest, AChargedItemPaysForEveryHitItMeetsWhateverTheElement) {
    auto amulet = ChargedFireAmulet(3);
    // The reduction is a copy but still refers to the same amulet, so the charges it takes can be
    // read from the amulet afterwards.
    DamageReduction reduction = *amulet->gameItem()->GetDamageReduction(amulet);
    ASSERT_TRUE(reduction.ShouldConsumeCharge());

    BattleHit melee = Hit(20, "melee");
    reduction.ApplyDamageReduction(melee);
    // The amulet absorbs only fire, so the melee hit keeps its 20, yet a charge is paid: 3 becomes
    // 2.
    EXPECT_EQ(melee.value, 20);
    EXPECT_EQ(amulet->charges, 2);

    BattleHit fire = Hit(20, "fire");
    reduction.ApplyDamageReduction(fire);
    EXPECT_EQ(fire.value, 10);
    EXPECT_EQ(amulet->charges, 1);
    EXPECT_FALSE(amulet->isUsedByCharges);

    BattleHit last = Hit(20, "fire");
    reduction.ApplyDamageReduction(last);
    // The last charge still absorbs in full, 20 to 10, and only then is the item marked as used
    // up.
    EXPECT_EQ(last.value, 10);
    EXPECT_EQ(amulet->charges, 0);
    EXPECT_TRUE(amulet->isUsedByCharges);

    // Used up: it absorbs nothing and takes nothing.
    BattleHit after = Hit(20, "fire");
    reduction.ApplyDamageReduction(after);
    EXPECT_EQ(after.value, 20);
    EXPECT_EQ(amulet->charges, 0);
}

TEST(DamageReductionTest, OnlyAChargedTemplateConsumesCharges) {
    DamageReduction none;
    EXPECT_FALSE(none.ShouldConsumeCharge());
    GameItem ring = Template(2207, "Iron Ring");
    ring.absorbPercentPhysical = 10;
    auto plain = Item(ring);
    // The item has charges but its template has none, and the template decides: the hit drops from
    // 20 to 18 and the five charges stay.
    plain->charges = 5;
    DamageReduction reduction = *ring.GetDamageReduction(plain);
    EXPECT_FALSE(reduction.ShouldConsumeCharge());
    BattleHit hit = Hit(20, "melee");
    reduction.ApplyDamageReduction(hit);
    EXPECT_EQ(hit.value, 18);
    EXPECT_EQ(plain->charges, 5);
}

TEST(PlayerDamageReductionsTest, AmuletRingShieldThenAWeaponThatAbsorbs) {
    auto absorbing = [](int id, int physical) {
        GameItem item = Template(id, "item " + std::to_string(id));
        item.absorbPercentPhysical = physical;
        return Item(item);
    };
    BattleState state = testing::PlayerState();
    state.weaponItem = absorbing(1, 5);
    state.shieldItem = absorbing(2, 10);
    state.ringItem = absorbing(3, 15);
    state.amuletItem = absorbing(4, 20);
    // The armour absorbs more than the others but must not appear in the list below.
    state.armorItem = absorbing(5, 25);
    std::vector<DamageReduction> reductions = state.GetPlayerDamageReductions();
    std::vector<std::shared_ptr<PlayerItem>> items;
    for (const DamageReduction& r : reductions) items.push_back(r.playerItem);
    // Shared pointers compare by identity, so this checks the very items and their order, not just
    // equal percentages.
    EXPECT_EQ(items, (std::vector{state.amuletItem, state.ringItem, state.shieldItem, state.weaponItem}));

    // Each in turn, rounded each time: 100, 80, 68, 61 (61.2), 58 (57.95).
    BattleHit hit = Hit(100, "melee");
    for (const DamageReduction& r : reductions) r.ApplyDamageReduction(hit);
    EXPECT_EQ(hit.value, 58);

    // A weapon that absorbs nothing is left out, and so is an empty slot, which leaves the amulet
    // and the shield.
    state.weaponItem = absorbing(1, 0);
    state.ringItem.reset();
    EXPECT_EQ(state.GetPlayerDamageReductions().size(), 2u);
    EXPECT_TRUE(testing::PlayerState().GetPlayerDamageReductions().empty());
}

TEST(DamageFactorTest, StanceFactors) {
    EXPECT_EQ(GetDamageFactorValue(DamageFactor::FullAttack), 1.0f);
    EXPECT_EQ(GetDamageFactorValue(DamageFactor::Balanced), 0.7f);
    EXPECT_EQ(GetDamageFactorValue(DamageFactor::FullDefence), 0.5f);
    // The number itself is checked, so reordering the enumerators would fail here.
    EXPECT_EQ(static_cast<int>(DamageFactor::FullDefence), 2);
}

}  // namespace
}  // namespace game
