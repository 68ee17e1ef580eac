/*
 * Checks the conversion of room messages in both directions: records become JSON through
 * ToRoomPayload, and incoming JSON is read into records through ReadRoomPayload. Outgoing records
 * are packed to MessagePack and either unpacked again and compared as text or compared byte by
 * byte. Incoming payloads are parsed from literals, and a refused one must also give a reason. No
 * server or engine loop is involved. The last test sets the global PlayerCharacter instance and
 * has to clear it again.
 */
#include "engine/core/math.h"
#include "engine/json/json.h"
#include "social/can_open_dungeon_message.h"
#include "social/chat_message.h"
#include "social/close_dungeon_message.h"
#include "social/domain_multiplayer_player.h"
#include "social/empty_message.h"
#include "social/open_dungeon_message.h"
#include "social/player_character_name_id_message.h"
#include "social/register_room_monsters_message.h"
#include "social/room_payload.h"
#include "social/zanth_life_message.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::json::Json;

// What the server decodes: the payload through MessagePack and back.
template <class T>
std::string OnTheWire(const T& record) {
    // The comparison is on dumped text, so the order of the fields counts as well as their values.
    // A failed decode is reported here and yields an empty string, which then fails the caller's
    // comparison too.
    auto decoded = engine::json::FromMsgpack(engine::json::ToMsgpack(ToRoomPayload(record)));
    EXPECT_TRUE(decoded.has_value());
    return decoded ? engine::json::Dump(*decoded) : "";
}

TEST(RoomPayloadTest, RecordsGoOutKeyedByFieldNameWithEnumerationsByName) {
    ChatMessage line;
    line.from = "Aldric";
    line.to = "";
    line.content = "hi";
    line.guildId = Guild::Flameborn;
    line.partyId = "";
    // Fields the test never set still go out with their defaults, such as type "Global", timestamp
    // 0 and data null.
    EXPECT_EQ(OnTheWire(line),
              R"({"from":"Aldric","to":"","type":"Global","subType":"None","content":"hi","timestamp":0,)"
              R"("guildId":"Flameborn","partyId":"","data":null})");

    CanOpenDungeonMessage ask;
    ask.mapId = "Old Mine";
    // Optional fields without a value are sent as null and not left out.
    EXPECT_EQ(OnTheWire(ask),
              R"({"mapId":"Old Mine","canOpen":false,"existingPartyId":null,"characterName":null,"characterId":null,"closedUntil":0})");

    EXPECT_EQ(OnTheWire(OpenDungeonMessage{"Old Mine", "c-1", "Aldric", "p-7"}),
              R"({"mapId":"Old Mine","characterId":"c-1","characterName":"Aldric","partyId":"p-7"})");
    EXPECT_EQ(OnTheWire(CloseDungeonMessage{"Old Mine", "p-7", 30}), R"({"mapId":"Old Mine","partyId":"p-7","delayInMinutes":30})");
    EXPECT_EQ(OnTheWire(RegisterRoomMonstersMessage{{{"m1", "Rat", true, true}}}),
              R"({"monsters":[{"uniqId":"m1","monsterName":"Rat","isBoss":true,"isAlive":true}]})");
}

// A record with a position, as the battle's summons send one.
struct PlacedMarker {
    std::string uniqId;
    engine::Vector3 position;
};
// The converters learn the field names from this list, so a field added to the struct has to be
// added here as well.
BOOST_DESCRIBE_STRUCT(PlacedMarker, (), (uniqId, position))

TEST(RoomPayloadTest, APositionTravelsAsItsThreeCoordinates) {
    // Coordinates are floats, so the 4 goes out as 4.0. The values are exactly representable,
    // which keeps the text comparison stable.
    EXPECT_EQ(OnTheWire(PlacedMarker{"s1", {4, 7.5f, 0}}), R"({"uniqId":"s1","position":{"x":4.0,"y":7.5,"z":0.0}})");
    PlacedMarker back;
    ASSERT_TRUE(ReadRoomPayload(Json::parse(R"({"uniqId":"s2","position":{"x":1,"y":2,"z":3}})"), back));
    EXPECT_EQ(back.position, engine::Vector3(1, 2, 3));
}

TEST(RoomPayloadTest, EmptyRecordIsAnEmptyMapAndABooleanStaysBare) {
    auto empty = engine::json::ToMsgpack(ToRoomPayload(EmptyMessage{}));
    EXPECT_EQ(empty, std::vector<uint8_t>{0x80});  // fixmap of 0 entries
    // A boolean is the single MessagePack byte for true or false, with no map around it.
    EXPECT_EQ(engine::json::ToMsgpack(ToRoomPayload(true)), std::vector<uint8_t>{0xc3});
    EXPECT_EQ(engine::json::ToMsgpack(ToRoomPayload(false)), std::vector<uint8_t>{0xc2});
}

TEST(RoomPayloadTest, IncomingEnumerationReadsFromANameOrANumber) {
    struct Case {
        const char* payload;
        ZanthLifeMessageType type;
    };
    // Both spellings of an enumeration are accepted: "Leave" by name, and 1 as the number of Move.
    for (const Case& c : {Case{R"({"characterId":"c-2","type":"Leave","objectValue":null})", ZanthLifeMessageType::Leave},
                          Case{R"({"characterId":"c-2","type":1,"objectValue":null})", ZanthLifeMessageType::Move}}) {
        ZanthLifeMessage message;
        std::string reason;
        ASSERT_TRUE(ReadRoomPayload(*engine::json::ParseJson(c.payload), message, &reason)) << reason;
        EXPECT_EQ(message.type, c.type) << c.payload;
        EXPECT_EQ(message.characterId, "c-2");
    }
    ChatMessage line;
    // Names and numbers may be mixed in one payload, and fields that are absent, such as content,
    // do not make the read fail.
    ASSERT_TRUE(ReadRoomPayload(*engine::json::ParseJson(R"({"from":"Ana","type":1,"guildId":2,"subType":"RareLoot"})"), line));
    EXPECT_EQ(line.type, ChatMessageType::Guild);
    EXPECT_EQ(line.guildId, Guild::Frostveil);
    EXPECT_EQ(line.subType, ChatMessageSubType::RareLoot);
}

TEST(RoomPayloadTest, PayloadOfTheWrongShapeIsRefusedWithAReason) {
    struct Case {
        const char* payload;
        const char* reasonMentions;
    };
    // Three ways to fail: an array where a map is due, text in a numeric field, and null. The
    // reason must name the offending kind or field.
    for (const Case& c : {Case{R"([1,2])", "array"}, Case{R"({"mapId":"x","closedUntil":"soon"})", "closedUntil"},
                          Case{"null", "null"}}) {
        CanOpenDungeonMessage message;
        std::string reason;
        EXPECT_FALSE(ReadRoomPayload(*engine::json::ParseJson(c.payload), message, &reason)) << c.payload;
        EXPECT_NE(reason.find(c.reasonMentions), std::string::npos) << reason;
    }
}

TEST(RoomPayloadTest, GetPlayersElementReadsWithItsInventoryAndEmptySlots) {
    std::vector<DomainMultiplayerPlayer> players;
    std::string reason;
    ASSERT_TRUE(ReadRoomPayload(*engine::json::ParseJson(R"([{"sessionId":"s1","characterId":"c-1","characterName":"Ana",
        "exp":1500,"partyId":"p-1","prof":"Druid","hairIndex":2,"hairColorIndex":3,"guild":"Frostveil","isReady":false,
        "playerInventory":{"helmetEqItem":{"itemId":12,"qty":1,"rarity":2,"rarityEffect":"hp_3"},"armorEqItem":null},
        "isReadyInLobby":true,"isDead":false}])"),
                                players, &reason))
        << reason;
    ASSERT_EQ(players.size(), 1u);
    const auto& ana = players[0];
    EXPECT_EQ(ana.exp, 1500.0f);
    EXPECT_EQ(ana.prof, "Druid");
    EXPECT_TRUE(ana.isReadyInLobby);
    ASSERT_TRUE(ana.playerInventory.helmetEqItem.has_value());
    EXPECT_EQ(ana.playerInventory.helmetEqItem->itemId, 12.0f);
    EXPECT_EQ(ana.playerInventory.helmetEqItem->rarityEffect, "hp_3");
    // A slot sent as null and a slot missing from the payload, like the ammo one, both end up
    // empty.
    EXPECT_FALSE(ana.playerInventory.armorEqItem.has_value());
    EXPECT_FALSE(ana.playerInventory.ammoEqItem.has_value());
}

TEST(RoomPayloadTest, NameIdMessageNamesTheOwnCharacterUntilReadOver) {
    // With no character instance set, both fields default to empty strings. A default-constructed
    // message otherwise takes them from the current instance.
    EXPECT_EQ(OnTheWire(PlayerCharacterNameIdMessage{}), R"({"characterName":"","characterId":""})");
    auto own = std::make_shared<PlayerCharacter>();
    own->characterId = "c-7";
    own->characterName = "Aldric";
    PlayerCharacter::SetInstance(own);
    EXPECT_EQ(OnTheWire(PlayerCharacterNameIdMessage{}), R"({"characterName":"Aldric","characterId":"c-7"})");
    // Constructed while Aldric is the instance, so it starts out with his name and id. Reading
    // must replace both, or a turn of Mira would look like the own one.
    PlayerCharacterNameIdMessage turn;
    ASSERT_TRUE(ReadRoomPayload(*engine::json::ParseJson(R"({"characterName":"Mira","characterId":"c-8"})"), turn));
    EXPECT_EQ(turn.characterName, "Mira");
    EXPECT_EQ(turn.characterId, "c-8");
    // The instance is global, so it is cleared to keep Aldric out of tests that run later in the
    // same process.
    PlayerCharacter::SetInstance(nullptr);
}

}  // namespace
}  // namespace game
