/*
 * Checks how the player's character becomes its network record and how such records are read back.
 * The fixture character is filled in, converted with FromPlayerCharacter and written as JSON
 * twice, first with enums as numbers and then as names. The reading test goes the other way, from
 * JSON text to enum values. The last test copies a posted inventory into its read form and
 * compares both the content and the key names.
 */
#include "net/character_entity.h"

#include "net/inventory_entity.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

namespace items = testing::items;

class CharacterEntityTest : public testing::PlayerTest {};

TEST_F(CharacterEntityTest, ThePlayersOwnSummaryCarriesOnlyTheBattleBarSlotsInUse) {
    character->exp = 1500;  // level 6
    character->guild = Guild::Flameborn;
    character->currentHp = 99;
    character->partyId = "room-1";
    // Forty slots at ten to a bar, so i / 10 gives bar ids 0 to 3. Slots 2, 25 and 31 are then
    // overwritten; slot 2 does not count as used, so two entries remain, in slot order and with
    // their bar ids kept.
    for (int i = 0; i < 40; ++i) character->battleBarItems.push_back(BattleBarItem{0, std::nullopt, i / 10});
    character->battleBarItems[2] = BattleBarItem{0, std::string("X"), 0};  // one letter: no spell
    character->battleBarItems[25] = BattleBarItem{7618, std::nullopt, 2};
    character->battleBarItems[31] = BattleBarItem{0, std::string("Fire Wave"), 3};
    character->playerInventory.weaponEqItem = Stack(items::kSword);
    character->playerInventory.inventory = {Stack(items::kArrow, 7)};

    CharacterEntity entity = CharacterEntity::FromPlayerCharacter();
    ASSERT_EQ(entity.battleBarItems.size(), 2u);
    EXPECT_EQ(entity.battleBarItems[0], (BattleBarItem{7618, std::nullopt, 2}));
    EXPECT_EQ(entity.battleBarItems[1].spellName, std::optional<std::string>("Fire Wave"));
    // The maximum follows from the level that exp gives: 15 * 6 + 145 = 235. The currentHp of 99
    // plays no part in it.
    EXPECT_EQ(entity.maxHp, 15 * 6 + 145);
    EXPECT_FALSE(entity.isMultiplayerPlayer);
    ASSERT_TRUE(entity.playerInventory);
    ASSERT_TRUE(entity.playerInventory->weapon);
    EXPECT_EQ(entity.playerInventory->weapon->itemId, items::kSword);
    EXPECT_EQ(entity.playerInventory->items.at(0).qty, 7);

    auto json = engine::json::ToJson(entity);
    EXPECT_EQ(json["prof"], 1) << "a number over REST";
    EXPECT_EQ(json["guild"], 1);
    EXPECT_EQ(json["partyId"], "room-1");
    EXPECT_EQ(json["position"], (engine::json::Json{{"x", 0}, {"y", 0}, {"z", 0}}));
    EXPECT_EQ(engine::json::ToJson(entity, engine::json::WriteMode::Names)["prof"], "Knight") << "a name in rooms";
}

TEST(CharacterEntityReadTest, ClassAndGuildAreReadFromNumbersOrNames) {
    auto byName = engine::json::Parse<CharacterEntity>(
        R"({"id":"c2","prof":"Archer","guild":"Frostveil","playerInventory":{"helmet":null,"items":[]},"skills":null})");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->prof, CharacterProf::Archer);
    EXPECT_EQ(byName->guild, Guild::Frostveil);
    EXPECT_FALSE(byName->skills);
    // The numbers are matched to enum values, so 4 reads as Sorcerer and 1 as Flameborn.
    auto byNumber = engine::json::Parse<CharacterEntity>(R"({"id":"c3","prof":4,"guild":1})");
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(byNumber->prof, CharacterProf::Sorcerer);
    EXPECT_EQ(byNumber->guild, Guild::Flameborn);
}

TEST(InventoryGetEntityTest, TheReadFormCarriesTheSameContentUnderTheBareSlotNames) {
    InventoryEntity posted;
    posted.characterId = "c1";
    posted.shieldEqItem = EqItemSaveData{2509, 1, 0, false, 0, 0, 2, "critChance_3"};
    posted.items = {EqItemSaveData{2160, 3, 0, false, 0, 0, 0, ""}};
    InventoryGetEntity read = InventoryGetEntity::FromInventoryEntity(posted);
    EXPECT_EQ(read.characterId, posted.characterId);
    EXPECT_EQ(read.shield, posted.shieldEqItem);
    EXPECT_FALSE(read.weapon);
    EXPECT_EQ(read.items, posted.items);
    auto keys = engine::json::ToJson(read);
    std::vector<std::string> names;
    // Keys are gathered in iteration order, so the comparison covers order as well as spelling. Of
    // the equipment slots only shield was filled, which shows that empty slots still get a key.
    for (auto it = keys.begin(); it != keys.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"characterId", "helmet", "armor", "legs", "boots", "ring", "amulet",
                                               "weapon", "shield", "ammo", "items"}));
}

}  // namespace
}  // namespace game
