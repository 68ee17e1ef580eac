/*
 * Checks what GameItem works out from its plain data fields: its kind, halved weight, coin value,
 * users, potion strength, damage reduction and icon. Many tests are tables whose rows set just the
 * fields that matter and leave the rest at their defaults. Where the result depends on chance, on
 * resource files or on the log, a scripted generator, a temporary resource folder or a log capture
 * stands in, and the test also checks what was asked of it or written to it.
 */
#include "model/game_item.h"

#include "battle/damage_reduction.h"
#include "model/player_item.h"
#include "log_capture.h"
#include "resource_folder.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <functional>

namespace game {
namespace {

// Builds an item inside an expression, so that a table row can show the few fields it sets. The
// filler gets the item by reference and the finished item is returned by value, so rows share
// nothing.
GameItem Item(std::function<void(GameItem&)> fill) {
    GameItem item;
    fill(item);
    return item;
}

// Pairs an item with a pointer to the predicate to call on it, which lets one loop test many
// different methods.
struct PredicateCase {
    const char* what;
    GameItem item;
    bool (GameItem::*predicate)() const;
    bool expected;
};

// The predicates read different fields, and the rows pin down which. IsWeapon goes by
// weaponTypeEnum and leaves out armor and shields, while IsMagicWeapon compares the weaponType
// text with case, so "Wand" fails. Names are looser: "ELIXIR" in capitals still makes a potion.
// Ammunition is required only when both conditions hold, the Distance type and a named ammoType;
// the spear and the sword each lack one.
TEST(GameItemTest, KindPredicates) {
    const PredicateCase cases[] = {
        {"sword is a weapon", Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Sword; }), &GameItem::IsWeapon, true},
        {"ammunition is a weapon", Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Ammunition; }), &GameItem::IsWeapon, true},
        {"armor is no weapon", Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Armor; }), &GameItem::IsWeapon, false},
        {"shield is no weapon", Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Shield; }), &GameItem::IsWeapon, false},
        {"none is no weapon", Item([](GameItem&) {}), &GameItem::IsWeapon, false},
        {"armor", Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Armor; }), &GameItem::IsArmor, true},
        {"shield", Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Shield; }), &GameItem::IsShield, true},
        {"wand text", Item([](GameItem& i) { i.weaponType = "wand"; }), &GameItem::IsMagicWeapon, true},
        {"Wand text differs in case", Item([](GameItem& i) { i.weaponType = "Wand"; }), &GameItem::IsMagicWeapon, false},
        {"ammo slot", Item([](GameItem& i) { i.slotType = "ammo"; }), &GameItem::IsAmmo, true},
        {"amulet slot", Item([](GameItem& i) { i.slotType = "amulet"; }), &GameItem::IsAmulet, true},
        {"ring slot", Item([](GameItem& i) { i.slotType = "ring"; }), &GameItem::IsRing, true},
        {"Ring slot differs in case", Item([](GameItem& i) { i.slotType = "Ring"; }), &GameItem::IsRing, false},
        {"eq: weapon text", Item([](GameItem& i) { i.weaponType = "club"; }), &GameItem::IsEqItem, true},
        {"eq: armor > 0", Item([](GameItem& i) { i.armor = 1; }), &GameItem::IsEqItem, true},
        {"eq: defense > 0", Item([](GameItem& i) { i.defense = 1; }), &GameItem::IsEqItem, true},
        {"eq: ring", Item([](GameItem& i) { i.slotType = "ring"; }), &GameItem::IsEqItem, true},
        {"eq: empty weapon text", Item([](GameItem& i) { i.weaponType = ""; i.slotType = "ammo"; }), &GameItem::IsEqItem, false},
        {"rune", Item([](GameItem& i) { i.runeSpellName = "Fireball"; }), &GameItem::IsRune, true},
        {"potion by id", Item([](GameItem& i) { i.id = 8040; }), &GameItem::IsPotion, true},
        {"potion by name", Item([](GameItem& i) { i.name = "Small Potion"; }), &GameItem::IsPotion, true},
        {"ELIXIR in capitals", Item([](GameItem& i) { i.name = "Tavern ELIXIR"; }), &GameItem::IsPotion, true},
        {"no potion", Item([](GameItem& i) { i.id = 1; i.name = "Stone"; }), &GameItem::IsPotion, false},
        {"hp potion 8041", Item([](GameItem& i) { i.id = 8041; }), &GameItem::IsHpPotion, true},
        {"mana potion is no hp potion", Item([](GameItem& i) { i.id = 7620; }), &GameItem::IsHpPotion, false},
        {"mana potion 7620", Item([](GameItem& i) { i.id = 7620; }), &GameItem::IsManaPotion, true},
        {"usable: food", Item([](GameItem& i) { i.feedTime = 5; }), &GameItem::IsUsableItem, true},
        {"usable: flag", Item([](GameItem& i) { i.isUsable = true; }), &GameItem::IsUsableItem, true},
        {"usable: nothing", Item([](GameItem&) {}), &GameItem::IsUsableItem, false},
        {"gold 2152", Item([](GameItem& i) { i.id = 2152; }), &GameItem::IsGold, true},
        {"2153 is no gold", Item([](GameItem& i) { i.id = 2153; }), &GameItem::IsGold, false},
        {"crafting recipe", Item([](GameItem& i) { i.name = "Axe Crafting Recipe"; }), &GameItem::IsCraftingRecipe, true},
        {"party shard", Item([](GameItem& i) { i.name = "Fire Party Shard"; }), &GameItem::IsPartyShard, true},
        {"soulshard", Item([](GameItem& i) { i.name = "SoulShard of Ice"; }), &GameItem::IsSoulshard, true},
        {"physical book", Item([](GameItem& i) { i.id = 8015; }), &GameItem::IsPhysicalSkillMasteryBook, true},
        {"magical book", Item([](GameItem& i) { i.id = 8016; }), &GameItem::IsMagicalSkillMasteryBook, true},
        {"bow with arrows", Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Distance; i.ammoType = "arrow"; }), &GameItem::IsAmmoRequiredToAttack, true},
        {"spear without ammo", Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Distance; }), &GameItem::IsAmmoRequiredToAttack, false},
        {"sword naming ammo", Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Sword; i.ammoType = "arrow"; }), &GameItem::IsAmmoRequiredToAttack, false},
        {"earth absorb", Item([](GameItem& i) { i.absorbPercentEarth = 3; }), &GameItem::HasDamageReduction, true},
        {"no absorb", Item([](GameItem& i) { i.absorbPercentFire = -2; }), &GameItem::HasDamageReduction, false},
    };
    // The member pointer is applied to the row's own item; the outer parentheses are needed
    // because a call binds tighter than the .* operator.
    for (const auto& c : cases) EXPECT_EQ((c.item.*c.predicate)(), c.expected) << c.what;
}

// Integer division drops the fraction: 5 gives 2 and -3 gives -1. Rounding down, as an arithmetic
// shift does, would turn -3 into -2.
TEST(GameItemTest, WeightHalvesTowardZero) {
    const std::pair<int, int> cases[] = {{5, 2}, {4, 2}, {-3, -1}, {0, 0}};
    for (auto [weight, expected] : cases) {
        GameItem item;
        item.weight = weight;
        EXPECT_EQ(item.GetWeight(), expected) << weight;
    }
}

// The amount 7 is multiplied by the worth of the coin: 10000 for 2160, 100 for 2152 and 1 for
// 2148. An id that is no coin, such as 1234, also counts as 1 and not as 0.
TEST(GameItemTest, GoldValueByCoin) {
    const std::pair<int, int> cases[] = {{2160, 70000}, {2152, 700}, {2148, 7}, {1234, 7}};
    for (auto [id, expected] : cases) {
        GameItem item;
        item.id = id;
        EXPECT_EQ(item.GetGoldValue(7), expected) << id;
    }
}

// The first three items each fit two kinds, which fixes the order of the checks: food before rune,
// rune before potion, potion before amulet. An item that fits nothing is a "Loot item", and the
// weapon kinds come out in lower case.
TEST(GameItemTest, ItemTypeTakesTheFirstKindThatApplies) {
    struct Case {
        GameItem item;
        const char* expected;
    } cases[] = {
        {Item([](GameItem& i) { i.feedTime = 3; i.runeSpellName = "x"; }), "Food"},
        {Item([](GameItem& i) { i.runeSpellName = "x"; i.name = "potion"; }), "Rune"},
        {Item([](GameItem& i) { i.id = 7618; i.slotType = "amulet"; }), "Potion"},
        {Item([](GameItem& i) { i.slotType = "amulet"; }), "Amulet"},
        {Item([](GameItem& i) { i.slotType = "ring"; }), "Ring"},
        {Item([](GameItem&) {}), "Loot item"},
        {Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Ammunition; }), "ammunition"},
        {Item([](GameItem& i) { i.weaponTypeEnum = WeaponType::Distance; }), "distance"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.item.GetItemType(), c.expected);
}

// The list keeps the order of first appearance: 2 gives Archer, 7 gives None, the second 2 is
// dropped and 4 gives Sorcerer. An unknown number is kept as None, not skipped.
TEST(GameItemTest, CanBeUsedByMapsVocationsOnceInOrder) {
    GameItem item;
    item.vocation = {2, 7, 2, 4};
    EXPECT_EQ(item.GetCanBeUsedBy(),
              (std::vector{CharacterProf::Archer, CharacterProf::None, CharacterProf::Sorcerer}));
    // No vocations give an empty list, not a list with None in it.
    item.vocation.clear();
    EXPECT_TRUE(item.GetCanBeUsedBy().empty());
    EXPECT_EQ(GameItem::GetCharacterProfByInt(0), CharacterProf::None);
    EXPECT_EQ(GameItem::GetCharacterProfByInt(3), CharacterProf::Druid);
}

// The ranges hang on the item id and the two kinds are separate: 8040 and 7618 share the hp range
// 95 to 145, yet their mana ranges differ.
TEST(GameItemTest, PotionStrengthDrawsInTheItemsRange) {
    struct Case {
        int id;
        std::pair<int, int> hp;
        std::pair<int, int> mana;
    } cases[] = {
        {8041, {50, 90}, {75, 125}},
        {8039, {285, 420}, {75, 125}},
        {8040, {95, 145}, {145, 250}},
        {7618, {95, 145}, {75, 125}},
    };
    for (const auto& c : cases) {
        GameItem item;
        item.id = c.id;
        EXPECT_EQ(item.GetHpPotionStrengthMinMax(), c.hp) << c.id;
        testing::ScriptedRandom random;
        // Scripts one draw for each call below, the lowest hp value and the highest mana value
        // under the upper bound. For 8041 these are 50 and 124.
        random.ints = {c.hp.first, c.mana.second - 1};
        EXPECT_EQ(item.GetHpPotionStrength(random), c.hp.first);
        EXPECT_EQ(item.GetManaPotionStrength(random), c.mana.second - 1);
        // The recorded bounds show that each method drew once, with its own range and in the order
        // of the calls. The returned values alone would not show that, because they come from the
        // script.
        EXPECT_EQ(random.intBounds, (std::vector{c.hp, c.mana})) << c.id;
    }
}

TEST(GameItemTest, DamageReductionCopiesTheAbsorbPercentsInOrder) {
    GameItem item;
    // With no absorb percents set and no stack given, the result is an empty optional, not a
    // reduction full of zeros.
    EXPECT_FALSE(item.GetDamageReduction(nullptr).has_value());
    // Five different values, so that two swapped fields would show up in the comparison below.
    item.absorbPercentPhysical = 1;
    item.absorbPercentMagic = 2;
    item.absorbPercentEnergy = 3;
    item.absorbPercentFire = 4;
    item.absorbPercentEarth = 5;
    auto stack = std::make_shared<PlayerItem>();
    auto reduction = item.GetDamageReduction(stack);
    // Stops the test here if the optional is empty, since reading through it afterwards would be
    // undefined.
    ASSERT_TRUE(reduction.has_value());
    // Compares pointers: the reduction refers to the very stack that was passed in, not to a copy.
    EXPECT_EQ(reduction->playerItem, stack);
    EXPECT_EQ((std::vector{reduction->physical, reduction->magical, reduction->energy, reduction->fire, reduction->earth}),
              (std::vector{1, 2, 3, 4, 5}));
}

TEST(GameItemTest, IconComesFromTheSpriteIdOrElseTheItemId) {
    // Files exist for 12 and 40 but not for 41, which the last step relies on.
    testing::ResourceFolder resources({"Sprites/12.png", "Sprites/40.png"});
    testing::LogCapture log;
    GameItem item;
    item.id = 12;
    EXPECT_EQ(item.GetItemSprite(), "Sprites/12");
    // Once set, the sprite id wins, even though an icon for the item id 12 exists as well.
    item.spriteId = 40;
    EXPECT_EQ(item.GetItemSprite(), "Sprites/40");
    EXPECT_TRUE(log.entries.empty());

    // A sprite id without a file does not fall back to the item id, although Sprites/12 is there.
    // The result is an empty path and one error that names 41, the id looked for.
    item.spriteId = 41;
    EXPECT_EQ(item.GetItemSprite(), "");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message, "Sprite for item ID 41 not found in Resources.");
    EXPECT_EQ(log.entries[0].type, engine::LogType::Error);
}

}  // namespace
}  // namespace game
