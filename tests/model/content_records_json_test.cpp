// The content records as the record layer reads and writes them: content files match keys
// exactly, spells exactly first and then ignoring letter case.
#include "engine/json/json.h"
#include "model/eq_item_save_data.h"
#include "model/game_item.h"
#include "model/game_spell.h"
#include "model/item_server_price.h"
#include "model/monster_data.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::json::KeyMatch;

// An unknown key is skipped together with the object nested in it, and does not make the read
// fail.
TEST(ContentRecordsJsonTest, ItemTemplateReadsItsFieldsByExactKey) {
    std::string error;
    auto items = engine::json::Parse<std::vector<GameItem>>(R"([{
        "id": 2400, "name": "Ember Blade", "weight": 7, "attack": 30, "weaponType": "sword",
        "vocation": [1, 4], "attacks": ["slash"], "maxDmg": 9, "soulshardScript": "burn",
        "Defense": 12, "unknownKey": {"nested": true}
    }])", {KeyMatch::Exact}, &error);
    ASSERT_TRUE(items) << error;
    ASSERT_EQ(items->size(), 1u);
    const GameItem& item = (*items)[0];
    EXPECT_EQ(item.id, 2400);
    EXPECT_EQ(item.name, "Ember Blade");
    // The text says 7 and GetWeight gives 3, so callers get a derived weight and not the number in
    // the file.
    EXPECT_EQ(item.GetWeight(), 3);
    EXPECT_EQ(item.weaponType, "sword");
    EXPECT_FALSE(item.slotType.has_value());  // absent stays none
    EXPECT_EQ(item.vocation, (std::vector<int>{1, 4}));
    EXPECT_EQ(item.maxDmg, 9);
    EXPECT_EQ(item.soulshardScript, "burn");
    EXPECT_EQ(item.defense, 0);  // "Defense" is not the key "defense"
}

// Only two fields are set, yet the whole record is written. The positions checked below are part
// of the format: a field added to the record changes the count, and one added before maxDmg also
// moves the indexes.
TEST(ContentRecordsJsonTest, ItemTemplateWritesBothHalvesInFieldOrder) {
    GameItem item;
    item.id = 5;
    item.soulshardScript = "x";
    engine::json::Json json = engine::json::ToJson(item);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    ASSERT_EQ(keys.size(), 54u);
    EXPECT_EQ(keys.front(), "id");
    // Shows that keys keep the order of the fields. Sorted by name, maxDmg would come before
    // minDmg.
    EXPECT_EQ(keys[26], "minDmg");
    EXPECT_EQ(keys[27], "maxDmg");
    EXPECT_EQ(keys.back(), "soulshardScript");
    EXPECT_TRUE(json["weaponType"].is_null());
    // The round trip goes through text and not only the tree, so it also shows that a null written
    // for an unset field is accepted on reading.
    auto back = engine::json::Parse<GameItem>(engine::json::Dump(json), {KeyMatch::Exact});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, 5);
    EXPECT_EQ(back->soulshardScript, "x");
}

// Lists of records inside records are filled too, down to the attribute pairs within an attack,
// three levels below the start of the text.
TEST(ContentRecordsJsonTest, PricesAndMonstersReadNestedRecords) {
    auto prices = engine::json::Parse<std::vector<ItemServerPrice>>(R"([{"itemName": "Stone", "gold": 4}])",
                                                                     {KeyMatch::Exact});
    ASSERT_TRUE(prices);
    EXPECT_EQ((*prices)[0].itemName, "Stone");
    EXPECT_EQ((*prices)[0].gold, 4);

    std::string error;
    auto monster = engine::json::Parse<MonsterData>(R"({
        "name": "Bog Lurker", "hp": 100, "exp": 50, "look": {"type": 3},
        "attacks": [{"name": "bite", "chance": 100, "max": 20, "attack": 10, "skill": 5, "isBaseAttack": true,
                     "attribute": [{"key": "shootEffect", "value": "spear"}]}],
        "defenses": [{"name": "healing", "min": 1, "max": 5, "chance": 20}],
        "summons": [{"name": "Bog Fly", "chance": 10, "max": 2}],
        "immunities": ["earth"], "voices": ["Blub!"],
        "loot": [{"id": 2148, "countMax": 7, "chance": 100000}],
        "race": "swamp"
    })", {KeyMatch::Exact}, &error);
    ASSERT_TRUE(monster) << error;
    EXPECT_EQ(monster->look.type, 3);
    ASSERT_EQ(monster->attacks.size(), 1u);
    EXPECT_TRUE(monster->attacks[0].isBaseAttack);
    EXPECT_EQ(monster->attacks[0].attribute[0].value, "spear");
    EXPECT_EQ(monster->loot[0].chance, 100000);
    EXPECT_EQ(monster->summons[0].name, "Bog Fly");
    // The score is computed from the record just read, and the four parts add up to 342. A change
    // to the numbers in the text above can therefore change this one.
    EXPECT_FLOAT_EQ(monster->GetMonsterPowerScore(), 132 + 100 + 80 + 30);
}

// The text mixes exact keys with keys in another case, so one parse shows both steps of the
// matching.
TEST(ContentRecordsJsonTest, SpellsMatchKeysIgnoringCaseAfterExactOnes) {
    std::string error;
    auto spells = engine::json::Parse<std::vector<GameSpell>>(R"([{
        "Name": "Flare", "name": "Flare Exact", "WORDS": "vorn taal", "range": [[0, 1, 0], [1]],
        "vocation": [3, "Sorcerer"], "maxMultiplier": 1.5, "RuneType": "ax"
    }])", {KeyMatch::ExactThenIgnoreCase}, &error);
    ASSERT_TRUE(spells) << error;
    const GameSpell& spell = (*spells)[0];
    // "Name" stands first in the text and would fit with case ignored, but the exact "name" wins
    // wherever it stands.
    EXPECT_EQ(spell.name, "Flare Exact");
    EXPECT_EQ(spell.words, "vorn taal");
    // Rows may differ in length: the three-cell row and the one-cell row are both kept as written,
    // with no padding.
    EXPECT_EQ(spell.range, (std::vector<std::vector<int>>{{0, 1, 0}, {1}}));
    // A profession may be given as a number or as a member name, even within one list: 3 becomes
    // Druid and "Sorcerer" is looked up by name. The order of the list is kept.
    EXPECT_EQ(spell.vocation, (std::vector{CharacterProf::Druid, CharacterProf::Sorcerer}));
    EXPECT_FLOAT_EQ(spell.maxMultiplier, 1.5f);
    EXPECT_TRUE(spell.IsRune());
}

TEST(ContentRecordsJsonTest, StackSaveFormOnTheWire) {
    // The values are given by position, so a field added or moved in the struct shifts them and
    // this line has to follow.
    EqItemSaveData stack{2160, 3, 0, false, 0, 0, 0, ""};
    const char* wire =
        R"({"itemId":2160,"qty":3,"charges":0,"isUsedByCharges":false,"socketId":0,"socketCharges":0,"rarity":0,"rarityEffect":""})";
    // Compares the whole string, which fixes key names, order, number format and the lack of
    // spaces. Fields at zero or empty are written as well.
    EXPECT_EQ(engine::json::Write(stack), wire);
    auto read = engine::json::Parse<EqItemSaveData>(wire);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, stack);
    // A server that sends a null effect gives the empty text, so the stack still matches.
    auto nullEffect = engine::json::Parse<EqItemSaveData>(R"({"itemId":2160,"qty":3,"rarityEffect":null})");
    // This text leaves out five of the eight keys, and the parse still succeeds.
    ASSERT_TRUE(nullEffect);
    EXPECT_EQ(nullEffect->rarityEffect, "");
}

}  // namespace
}  // namespace game
