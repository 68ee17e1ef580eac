// Another player's record turned into an AI player, and the AI player into the fake monster it
// fights as.
#include "model/ai_player.h"

#include "battle/battle_ai_players_manager.h"
#include "engine/json/json.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_engine.h"
#include "model/item_database.h"
#include "model/spell_database.h"
#include "net/character_entity.h"
#include "tests/battle/ai_player_content.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using namespace ai_content;

// Records compare as their JSON text, which names the field that differs.
template <class T>
std::string J(const T& value) {
    return engine::json::Write(value);
}

// For vectors this overload is the more specialised one and wins over the general template.
// Comparing element by element lets a failure show which entry differs, instead of two long texts.
template <class T>
std::vector<std::string> J(const std::vector<T>& values) {
    std::vector<std::string> out;
    for (const T& value : values) out.push_back(engine::json::Write(value));
    return out;
}

// The chance tells the source of a heal in these tests: 30 for a spell or a healing rune, 25 for a
// potion.
MonsterDefense Heal(int min, int max, int chance) { return {"healing", min, max, chance, {}}; }

// Fields not set here keep their defaults. As the whole record is compared, a conversion that
// filled in a skill, a range or the base attack flag for a bar spell would fail too.
MonsterAttack SpellAttack(std::string name, int min, int max, std::string element) {
    MonsterAttack attack;
    attack.name = std::move(name);
    attack.min = min;
    attack.max = max;
    attack.chance = 40;
    attack.attribute = {{"shootEffect", std::move(element)}};
    return attack;
}

class AiPlayerConversionTest : public ::testing::Test {
protected:
    // The conversion is handed only the record, so it has to reach items and spells through the
    // current instances. Both are therefore filled and installed before a test body runs.
    AiPlayerConversionTest() {
        items.items = Items();
        items.TryBecomeInstance();
        spells.spells = Spells();
        spells.TryBecomeInstance();
    }

    // Removes the item from the list of the database already installed, so a later conversion in
    // the same test no longer finds it.
    void Forget(int itemId) {
        std::erase_if(items.items, [itemId](const auto& item) { return item->id == itemId; });
    }

    // Sentinel (level 12, magic level 4) with these battle bar slots.
    static AiPlayer WithBars(std::vector<BattleBarItem> bars) {
        // The sword stays in the hand, but it is no potion and adds nothing to the heals or the
        // bar attacks.
        CharacterEntity entity = Sentinel();
        entity.battleBarItems = std::move(bars);
        return AiPlayer::FromCharacterEntity(entity);
    }

    // Members are built in this order and destroyed in reverse: the engine exists before the log
    // capture and the databases, and outlives them.
    engine::testing::TestEngine test;
    engine::testing::LogCapture logs;
    ItemDatabase items;
    SpellDatabase spells;
};

// The magic base of the spells below is 2 × (level 12 + magic 4) = 32.
const MonsterDefense kFallbackHeal = Heal(95, 145, 25);

TEST_F(AiPlayerConversionTest, TheRecordCarriesTheLevelOfItsExperienceAndTheLooks) {
    // The cases sit on both sides of each boundary: 17599 is the last experience of level 11,
    // 17600 the first of level 12, and 23200 the first of level 13. Zero experience is level 1,
    // not 0.
    struct Case {
        int exp;
        int level;
    } cases[] = {{0, 1}, {17599, 11}, {17600, 12}, {18000, 12}, {23199, 12}, {23200, 13}};
    for (const Case& c : cases) {
        CharacterEntity entity = Sentinel();
        entity.exp = c.exp;
        EXPECT_EQ(AiPlayer::FromCharacterEntity(entity).level, c.level) << c.exp;
    }

    AiPlayer ai = AiPlayer::FromCharacterEntity(Sentinel());
    EXPECT_EQ(ai.characterName, "Sentinel");
    EXPECT_EQ(ai.battleDisplayName, "Sentinel [Lv. 12]");
    EXPECT_EQ(ai.hairIndex, 3);
    EXPECT_EQ(ai.hairColorIndex, 2);
    EXPECT_EQ(ai.prof, CharacterProf::Knight);
    EXPECT_EQ(ai.additionalArmor, 0);
}

TEST_F(AiPlayerConversionTest, TheSevenWornItemsAreKeptByNameAndEmptySlotsAreNone) {
    CharacterEntity entity = Sentinel();
    InventoryGetEntity& inventory = *entity.playerInventory;
    inventory.helmet = Worn(items::kHelmet);
    inventory.armor = Worn(items::kHighLevelArmor);
    inventory.legs = Worn(items::kLegs);
    inventory.boots = Worn(items::kDodgeBoots);
    inventory.weapon = Worn(kBow);
    inventory.shield = Worn(items::kShield);
    inventory.ammo = Worn(items::kArrow);
    // The ring and the amulet are filled as well, on top of the seven slots read below.
    inventory.ring = Worn(items::kDodgeRing);
    inventory.amulet = Worn(items::kAmulet);
    AiPlayer ai = AiPlayer::FromCharacterEntity(entity);
    EXPECT_EQ(ai.helmet, "Steel Helmet");
    EXPECT_EQ(ai.armor, "Plate of Ages");
    EXPECT_EQ(ai.legs, "Chain Legs");
    EXPECT_EQ(ai.boots, "Swift Boots");
    EXPECT_EQ(ai.weapon, "Hunting Bow");
    EXPECT_EQ(ai.shield, "Wooden Shield");
    EXPECT_EQ(ai.ammo, "Arrow");

    AiPlayer swordOnly = AiPlayer::FromCharacterEntity(Sentinel());
    EXPECT_EQ(swordOnly.weapon, "Short Sword");
    // Pointers to the optionals let one expectation cover the six slots that Sentinel leaves
    // empty.
    for (const auto* slot : {&swordOnly.helmet, &swordOnly.armor, &swordOnly.legs, &swordOnly.boots,
                             &swordOnly.shield, &swordOnly.ammo})
        EXPECT_EQ(*slot, std::nullopt);
}

TEST_F(AiPlayerConversionTest, TheSkillIsThatOfTheWeaponsTypeAndTenForOtherTypes) {
    // The bow and the spear share the distance skill of 26. The wand gets the flat 10 and not the
    // magic skill, which is 4, and an empty hand gets the same 10.
    struct Case {
        const char* what;
        int weapon;
        int skill;
    } cases[] = {
        {"sword", items::kSword, 31},   {"axe", items::kTwoHandedAxe, 22}, {"club", kClub, 17},
        {"distance", items::kSpear, 26}, {"bow", kBow, 26},               {"wand", items::kWand, 10},
        {"no weapon", 0, 10},
    };
    for (const Case& c : cases) {
        CharacterEntity entity = Sentinel();
        entity.playerInventory->weapon = Worn(c.weapon);
        EXPECT_EQ(AiPlayer::FromCharacterEntity(entity).skill, c.skill) << c.what;
    }
}

TEST_F(AiPlayerConversionTest, SpellsOfEveryBarBecomeHealsAndAttacksInBarOrder) {
    // The slots span bars 0, 1 and 3, and Flame Strike appears twice. Both copies must survive,
    // since each slot yields its own entry and nothing is merged.
    AiPlayer ai = WithBars({SpellSlot("Flame Strike", 0), SpellSlot("Minor Healing", 0), SpellSlot("Cleave", 1),
                            SpellSlot("Flame Strike", 3)});
    // The base of 32 times 1 and 2 gives 32 to 64. A healing spell does not count as a potion, so
    // the fallback heal still follows it.
    EXPECT_EQ(J(ai.defenses), J(std::vector{Heal(32, 64, 30), kFallbackHeal}));
    // Cleave's base is the level alone: 12 × (1.5, 2).
    EXPECT_EQ(J(ai.attacks), J(std::vector{SpellAttack("Flame Strike", 40, 72, "fire"),
                                           SpellAttack("Cleave", 18, 24, "physical"),
                                           SpellAttack("Flame Strike", 40, 72, "fire")}));
}

TEST_F(AiPlayerConversionTest, EachHealthPotionHealsByItsStrengthAndWithoutOneTheLifePotionDoes) {
    // The fallback has the same numbers as the ordinary health potion, 95 to 145. With two potions
    // on the bars both heals are kept in slot order, and no fallback is added after them.
    struct Case {
        const char* what;
        std::vector<BattleBarItem> bars;
        std::vector<MonsterDefense> heals;
    } cases[] = {
        {"health potion", {ItemSlot(kHealthPotion)}, {Heal(95, 145, 25)}},
        {"great health potion", {ItemSlot(kGreatHealthPotion, 2)}, {Heal(285, 420, 25)}},
        {"small health potion", {ItemSlot(kSmallHealthPotion, 1)}, {Heal(50, 90, 25)}},
        {"two potions", {ItemSlot(kSmallHealthPotion), ItemSlot(kGreatHealthPotion)},
         {Heal(50, 90, 25), Heal(285, 420, 25)}},
        {"no potion", {ItemSlot(items::kSword)}, {kFallbackHeal}},
        {"empty bars", {}, {kFallbackHeal}},
    };
    for (const Case& c : cases) {
        AiPlayer ai = WithBars(c.bars);
        EXPECT_EQ(J(ai.defenses), J(c.heals)) << c.what;
        // Neither a potion nor the sword on a bar may turn into an attack.
        EXPECT_TRUE(ai.attacks.empty()) << c.what;
    }
}

TEST_F(AiPlayerConversionTest, ARuneHealsOrAttacksByItsSpellsRuneType) {
    AiPlayer ai = WithBars({ItemSlot(kFireRune), ItemSlot(kHealingRune, 1)});
    // The attack is named after the spell, "Fire Bomb", and not after the item, "Fire Bomb Rune".
    // The base of 32 times 0.75 and 1.25 gives 24 to 40, with the chance of an ordinary bar spell.
    EXPECT_EQ(J(ai.attacks), J(std::vector{SpellAttack("Fire Bomb", 24, 40, "fire")}));
    // Healing Rune belongs to the group "support", so it can only have landed here through its
    // rune type: 32 times 0.5 and 1 gives 16 to 32. A healing rune does not replace the potion
    // fallback either.
    EXPECT_EQ(J(ai.defenses), J(std::vector{Heal(16, 32, 30), kFallbackHeal}));
}

TEST_F(AiPlayerConversionTest, UnknownSpellsRunesAndItemsOnTheBarAreSkippedAndAMissingRuneSpellIsLogged) {
    // The first three slots fail in different ways: a spell name not in the list, a rune item
    // whose spell is not in the list, and an item id not in the catalogue. The valid spell comes
    // last to prove that a skipped slot does not end the walk.
    AiPlayer ai = WithBars({SpellSlot("Forgotten Word"), ItemSlot(kGhostRune), ItemSlot(99999),
                            SpellSlot("Minor Healing")});
    EXPECT_TRUE(ai.attacks.empty());
    EXPECT_EQ(J(ai.defenses), J(std::vector{Heal(32, 64, 30), kFallbackHeal}));
    // The message carries the rune's item name and the spell name it looked for. It is logged
    // below error level, as the conversion carries on.
    EXPECT_TRUE(logs.Has("Ghost Rune rune_ghost Game spell is null!")) << ::testing::PrintToString(logs.Messages());
    EXPECT_EQ(logs.Count(engine::LogType::Error), 0);
}

TEST_F(AiPlayerConversionTest, ARecordWithoutInventoryOrSkillsOrWithUnknownItemsStillConverts) {
    // Inventory and skills are optional in the record, so both are removed. The level still comes
    // from the experience and stays 12.
    CharacterEntity bare = Sentinel();
    bare.playerInventory.reset();
    bare.skills.reset();
    bare.battleBarItems = {SpellSlot("Minor Healing")};
    AiPlayer ai = AiPlayer::FromCharacterEntity(bare);
    EXPECT_EQ(ai.weapon, std::nullopt);
    EXPECT_EQ(ai.skill, 10);
    // Magic level 0: the base is 2 × 12.
    EXPECT_EQ(J(ai.defenses), J(std::vector{Heal(24, 48, 30), kFallbackHeal}));

    // Here the slots are filled, but with ids the catalogue lacks. They must end up like empty
    // slots, and with no weapon type to go by the skill falls back to 10.
    CharacterEntity unknown = Sentinel();
    unknown.playerInventory->weapon = Worn(99998);
    unknown.playerInventory->helmet = Worn(99997);
    AiPlayer stranger = AiPlayer::FromCharacterEntity(unknown);
    EXPECT_EQ(stranger.weapon, std::nullopt);
    EXPECT_EQ(stranger.helmet, std::nullopt);
    EXPECT_EQ(stranger.skill, 10);

    // The fallback heal itself depends on finding the life potion in the item database. Once that
    // is gone, empty bars leave no heal at all.
    Forget(kLifePotion);
    EXPECT_TRUE(WithBars({}).defenses.empty());
}

// ---- The fake monster ----

MonsterAttack BaseAttack(std::string type, int skill, int attack, int min, int max, int range,
                         std::vector<MonsterAttribute> attribute) {
    MonsterAttack base;
    base.type = std::move(type);
    base.interval = 2000;
    base.skill = skill;
    base.attack = attack;
    base.min = min;
    base.max = max;
    base.chance = 100;
    base.range = range;
    base.isBaseAttack = true;
    base.attribute = std::move(attribute);
    return base;
}

// The bow with arrows mixes two sources: the skill of 26 belongs to the bow, while attack 25 and
// damage 5 to 15 belong to the arrows. Without arrows the bow falls back to its own 1, 1 and 2,
// and regains a range of 3 with the spear effect. The spear and the sword are tried with arrows
// worn as well, and must keep their own figures. The wand replaces "melee" with its element, which
// also becomes the shoot effect.
TEST_F(AiPlayerConversionTest, TheBaseAttackComesFromTheWeaponOrTheArrowsItNeeds) {
    struct Case {
        const char* what;
        int weapon;
        int ammo;
        MonsterAttack base;
    } cases[] = {
        // The arrows' own weapon type gives the reach: ammunition is neither wand nor distance.
        {"bow with arrows", kBow, items::kArrow, BaseAttack("melee", 26, 25, 5, 15, 0, {})},
        {"bow without arrows", kBow, 0, BaseAttack("melee", 26, 1, 1, 2, 3, {{"shootEffect", "spear"}})},
        {"spear", items::kSpear, items::kArrow, BaseAttack("melee", 26, 9, 2, 6, 3, {{"shootEffect", "spear"}})},
        {"wand", items::kWand, 0, BaseAttack("fire", 10, 3, 10, 20, 3, {{"shootEffect", "fire"}})},
        {"sword", items::kSword, items::kArrow, BaseAttack("melee", 31, 12, 0, 0, 0, {})},
    };
    for (const Case& c : cases) {
        CharacterEntity entity = Sentinel();
        entity.playerInventory->weapon = Worn(c.weapon);
        entity.playerInventory->ammo = Worn(c.ammo);
        MonsterData data = BattleAiPlayersManager::CreateMonsterDataBaseOnAiPlayer(AiPlayer::FromCharacterEntity(entity));
        // An assertion, because front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(data.attacks.empty()) << c.what;
        EXPECT_EQ(J(data.attacks.front()), J(c.base)) << c.what;
        // The monster's target range must agree with the reach of its base attack: 3 for spear,
        // wand and bare bow, 0 for the others.
        EXPECT_EQ(data.targetRange, c.base.range) << c.what;
    }
}

TEST_F(AiPlayerConversionTest, TheMonsterIsAFakeOneWithTheClassesHpTheSumsOfTheWornItemsAndTheBarsAfterTheBase) {
    CharacterEntity entity = Sentinel();
    // A reference into the record, so the lines below dress the entity itself before it is
    // converted.
    InventoryGetEntity& inventory = *entity.playerInventory;
    inventory.helmet = Worn(items::kHelmet);  // armour 5
    inventory.legs = Worn(items::kLegs);      // armour 7
    inventory.shield = Worn(items::kShield);  // defence 14; the sword adds 8
    inventory.ammo = Worn(items::kArrow);     // 100 and 100, never counted
    entity.battleBarItems = {SpellSlot("Flame Strike"), ItemSlot(kHealthPotion), SpellSlot("Cleave", 2)};
    AiPlayer ai = AiPlayer::FromCharacterEntity(entity);

    MonsterData data = BattleAiPlayersManager::CreateMonsterDataBaseOnAiPlayer(ai);
    EXPECT_EQ(data.name, "Ai Player");
    EXPECT_TRUE(data.isFakeMonster);
    EXPECT_FALSE(data.isAlly);
    EXPECT_FALSE(data.isPvpEnemy);
    ASSERT_TRUE(data.aiPlayer);
    // The monster keeps the AI player it was made from, and that has to match in every field
    // written to JSON.
    EXPECT_EQ(J(*data.aiPlayer), J(ai));
    EXPECT_EQ(data.characterProf, CharacterProf::Knight);
    EXPECT_EQ(data.hp, 285);  // a level-12 Knight: 15 × 12 + 105
    // Helmet 5 plus legs 7. Had the arrows been counted, this would be 112 and the defence below
    // 122.
    EXPECT_EQ(data.armor, 12);
    EXPECT_EQ(data.defense, 22);
    EXPECT_TRUE(data.immunities.empty());
    EXPECT_TRUE(data.voices.empty());
    EXPECT_TRUE(data.loot.empty());
    EXPECT_EQ(J(data.defenses), J(ai.defenses));
    // One base attack plus Flame Strike and Cleave; the potion went to the defences. The size is
    // asserted first because the lines below index into the list.
    ASSERT_EQ(data.attacks.size(), 3u);
    EXPECT_TRUE(data.attacks[0].isBaseAttack);
    EXPECT_EQ(J(std::vector(data.attacks.begin() + 1, data.attacks.end())), J(ai.attacks));

    // Both totals are computed anew from the AI player passed in, so changing the copy is enough:
    // 12 from the items plus 3 gives 15.
    ai.additionalArmor = 3;
    EXPECT_EQ(BattleAiPlayersManager::GetTotalArmor(ai), 15);
    // A name the item database does not know adds nothing, so the shield's 14 drops out of 22 and
    // the sword's 8 remains.
    ai.shield = "No Such Shield";
    EXPECT_EQ(BattleAiPlayersManager::GetTotalDefense(ai), 8);

    // The level and the equipment are unchanged, so the drop from 285 to 165 is due to the class
    // alone.
    CharacterEntity druid = Sentinel();
    druid.prof = CharacterProf::Druid;
    EXPECT_EQ(BattleAiPlayersManager::CreateMonsterDataBaseOnAiPlayer(AiPlayer::FromCharacterEntity(druid)).hp, 165);
}

TEST_F(AiPlayerConversionTest, WithoutAWeaponTheContentKnowsTheMonsterFightsUnarmed) {
    AiPlayer none = AiPlayer::FromCharacterEntity(Sentinel());
    // The weapon is removed after the conversion, so the skill taken from the sword, 31, stays in
    // the AI player. That is why the expected attack below uses ai->skill and not 10.
    none.weapon.reset();
    AiPlayer unknown = none;
    unknown.weapon = "Sword of Nowhere";
    // An absent name and an unknown one must behave alike: a melee attack with no weapon figures
    // and no reach. Hit points do not depend on the weapon.
    for (const AiPlayer* ai : {&none, &unknown}) {
        MonsterData data = BattleAiPlayersManager::CreateMonsterDataBaseOnAiPlayer(*ai);
        ASSERT_EQ(data.attacks.size(), 1u);
        EXPECT_EQ(J(data.attacks.front()), J(BaseAttack("melee", ai->skill, 0, 0, 0, 0, {})));
        EXPECT_EQ(data.targetRange, 0);
        EXPECT_EQ(data.hp, 285);
    }
}

}  // namespace
}  // namespace game::testing
