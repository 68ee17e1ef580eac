// The party room's member records as the game's own: the state's schema classes and the
// "GetPlayers" reply's records convert alike; odd values from the room never break a member.
#include "social/multiplayer_domain_converters.h"

#include "engine/json/json.h"
#include "engine/testing/log_capture.h"
#include "social/room_payload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

// The writes through weaponEqItem below work on a fresh entry, so its slot holds a record from the
// start. An empty slot in the state therefore has to be recognised by its default content, not by
// a null.
TEST(PartyConvertersTest, AStateEntryWithUnsetSlotsHasNoItems) {
    schema::DomainMultiplayerPlayer member;
    member.characterId = "c2";
    member.characterName = "Brenna";
    member.prof = "Druid";
    member.guild = "Flameborn";
    // The state carries exp as a float; the converted character must have the integer 3.
    member.exp = 3.0f;
    // The room leaves empty slots at their default record.
    member.playerInventory->weaponEqItem->itemId = 301;
    member.playerInventory->weaponEqItem->qty = 1;
    member.playerInventory->weaponEqItem->rarityEffect = "+5% hp";
    member.playerInventory->weaponEqItem->isUsedByCharges = true;

    const CharacterEntity entity = FromDomainMultiplayerPlayer(member);
    ASSERT_TRUE(entity.playerInventory);
    const InventoryGetEntity& inventory = *entity.playerInventory;
    // With the weapon, these eight make up the nine equipment slots, so one filled slot must not
    // make its neighbours appear filled.
    for (const auto* slot : {&inventory.helmet, &inventory.armor, &inventory.legs, &inventory.boots, &inventory.ring,
                             &inventory.amulet, &inventory.shield, &inventory.ammo})
        EXPECT_FALSE(slot->has_value());
    ASSERT_TRUE(inventory.weapon);
    EXPECT_EQ(inventory.weapon->itemId, 301);
    EXPECT_EQ(inventory.weapon->qty, 1);
    EXPECT_TRUE(inventory.weapon->isUsedByCharges);
    EXPECT_EQ(inventory.weapon->rarityEffect, "+5% hp");
    // The conversion adds no bag items and no owner id to the inventory, even though the member
    // itself has an id.
    EXPECT_TRUE(inventory.items.empty());
    EXPECT_FALSE(inventory.characterId);

    EXPECT_EQ(entity.id, "c2");
    EXPECT_TRUE(entity.isMultiplayerPlayer);
    EXPECT_EQ(entity.characterName, "Brenna");
    EXPECT_EQ(entity.prof, CharacterProf::Druid);
    EXPECT_EQ(entity.guild, Guild::Flameborn);
    EXPECT_EQ(entity.exp, 3);
    EXPECT_EQ(entity.warPoints, 0);
    EXPECT_FALSE(entity.skills);
    EXPECT_TRUE(entity.battleBarItems.empty());
    // Nothing above sets health or a position, and the result reports zeros instead of invented
    // values.
    EXPECT_EQ(entity.currentHp, 0);
    EXPECT_EQ(entity.maxHp, 0);
    EXPECT_EQ(entity.position, CharacterEntity::Position{});
}

// Covers two further forms of an empty slot: an explicit null, and a record whose itemId is 0. The
// helmet has qty 1 and is still dropped, so the id decides and not the quantity.
TEST(PartyConvertersTest, AReplyRecordWithANullShieldAndAHelmetOfIdZeroHasNeither) {
    const auto reply = engine::json::ParseJson(R"({"characterId":"c1","characterName":"Aldric","prof":"Knight",
        "guild":"Frostveil","exp":120,"hairIndex":2,"hairColorIndex":1,"partyId":"p1",
        "playerInventory":{"helmetEqItem":{"itemId":0,"qty":1},"shieldEqItem":null,
                           "armorEqItem":{"itemId":410,"qty":1,"rarity":2}}})");
    ASSERT_TRUE(reply);
    DomainMultiplayerPlayer member;
    // The record is partial: the armor names three of its fields and several slots are absent.
    // Neither that nor the null shield may make the read fail.
    ASSERT_TRUE(ReadRoomPayload(*reply, member));
    const CharacterEntity entity = FromDomainMultiplayerPlayer(member);
    ASSERT_TRUE(entity.playerInventory);
    EXPECT_FALSE(entity.playerInventory->helmet);
    EXPECT_FALSE(entity.playerInventory->shield);
    ASSERT_TRUE(entity.playerInventory->armor);
    EXPECT_EQ(entity.playerInventory->armor->rarity, 2);
    EXPECT_EQ(entity.prof, CharacterProf::Knight);
    EXPECT_EQ(entity.guild, Guild::Frostveil);
    EXPECT_EQ(entity.partyId, "p1");
    EXPECT_EQ(entity.hairIndex, 2);
    EXPECT_EQ(entity.hairColorIndex, 1);
}

// Casting a float outside the int range, or NaN, is undefined in C++, so the limits must be
// applied before the cast. 1e10 is above 2147483647 and ends at the maximum, -1e10 ends at the
// minimum, and NaN becomes 0.
TEST(PartyConvertersTest, RoomNumbersBecomeIntegersBySaturation) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {
        {3.0f, 3},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e10f, std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) {
        DomainMultiplayerPlayer member;
        member.exp = c.value;
        member.hairIndex = c.value;
        const CharacterEntity entity = FromDomainMultiplayerPlayer(member);
        EXPECT_EQ(entity.exp, c.expected) << c.value;
        EXPECT_EQ(entity.hairIndex, c.expected) << c.value;
        EqItemSaveDataSchema item;
        // The id must not be 0, or the item would count as an empty slot and convert to nothing.
        item.itemId = 5;
        item.charges = c.value;
        auto converted = FromMultiplayerDomainEqItem(std::optional<EqItemSaveDataSchema>(item));
        ASSERT_TRUE(converted);
        EXPECT_EQ(converted->charges, c.expected) << c.value;
    }
}

// Names must match exactly, so "knight" in lower case is no class. "None" is itself a member of
// Guild and gives no warning, while "Sunguard" ends at the same value with one. The odd field does
// not disturb the other: the member with the bad class keeps its guild.
TEST(PartyConvertersTest, AClassOrGuildThatIsNoMemberIsNoneWithAWarning) {
    struct Case {
        const char* prof;
        const char* guild;
        CharacterProf expectedProf;
        Guild expectedGuild;
        size_t warnings;
    };
    const Case cases[] = {
        {"Sorcerer", "None", CharacterProf::Sorcerer, Guild::None, 0},
        {"knight", "Flameborn", CharacterProf::None, Guild::Flameborn, 1},
        {"Archer", "Sunguard", CharacterProf::Archer, Guild::None, 1},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the warning counts from adding up.
        engine::testing::LogCapture log;
        DomainMultiplayerPlayer member;
        member.characterName = "Odd";
        member.prof = c.prof;
        member.guild = c.guild;
        const CharacterEntity entity = FromDomainMultiplayerPlayer(member);
        EXPECT_EQ(entity.prof, c.expectedProf) << c.prof;
        EXPECT_EQ(entity.guild, c.expectedGuild) << c.guild;
        EXPECT_EQ(log.Of(engine::LogType::Warning).size(), c.warnings) << c.prof << " " << c.guild;
    }
}

// Covers the opposite direction, from the game's character to the options sent on joining. The
// slots are called helmet, weapon and so on here, whereas the records coming from the room use
// helmetEqItem and weaponEqItem.
TEST(PartyConvertersTest, TheJoinOptionsNameClassAndGuildAndCarryIntegers) {
    CharacterEntity entity;
    entity.id = "c1";
    entity.characterName = "Aldric";
    entity.exp = 250;
    entity.partyId = "p9";
    entity.prof = CharacterProf::Knight;
    entity.guild = Guild::Flameborn;
    entity.hairIndex = 3;
    entity.hairColorIndex = 4;
    InventoryGetEntity inventory;
    // 301 is the item id and 1 the quantity; the other slots stay unset and must appear as nulls
    // in the options.
    inventory.weapon = EqItemSaveData{301, 1, 0, false, 0, 0, 0, ""};
    entity.playerInventory = inventory;

    const engine::RoomOptions options = ToDictionary(entity);
    const auto golden = engine::json::ParseJson(R"({"characterId":"c1","characterName":"Aldric","exp":250,
        "guild":"Flameborn","hairColorIndex":4,"hairIndex":3,"partyId":"p9","prof":"Knight",
        "playerInventory":{"characterId":null,"helmet":null,"armor":null,"legs":null,"boots":null,"ring":null,
          "amulet":null,"weapon":{"itemId":301,"qty":1,"charges":0,"isUsedByCharges":false,"socketId":0,
          "socketCharges":0,"rarity":0,"rarityEffect":""},"shield":null,"ammo":null,"items":[]}})");
    ASSERT_TRUE(golden);
    // Gathered into one object so the entries can be compared by key, whatever order the options
    // keep them in.
    engine::json::Json written = engine::json::Json::object();
    for (const auto& [key, value] : options) written[key] = value;
    // The loop below walks the expected keys, so an extra key would slip through without this size
    // check.
    ASSERT_EQ(written.size(), golden->size());
    for (const auto& [key, value] : golden->items()) EXPECT_EQ(written[key], value) << key;
    // Equal values do not prove the number type, since a JSON comparison can hold 250 and 250.0
    // equal. The type is therefore checked separately.
    EXPECT_TRUE(options.at("exp").is_number_integer());
    EXPECT_TRUE(options.at("hairIndex").is_number_integer());
}

}  // namespace
}  // namespace game
