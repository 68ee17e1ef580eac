/*
 * Checks how the social messages turn into JSON and back. Records are built or parsed, compared
 * with literal text, and read again; a payload travels inside its message as raw Json and needs a
 * second read into the record that fits it. WriteMode::Names writes enums by name, while writing
 * without a mode gives their numbers, and reading takes both forms. The last test stands apart: it
 * builds a movement path from node pointers.
 */
#include "battle/battle_hit.h"
#include "engine/json/json.h"
#include "social/battle_message.h"
#include "social/battle_status_message.h"
#include "social/chat_history.h"
#include "social/chat_party_invite_message_data.h"
#include "social/chat_rare_loot_message_data.h"
#include "social/move_message_value.h"
#include "social/multiplayer_message_type.h"
#include "social/player_left_message.h"
#include "social/sync_hp_message.h"
#include "social/zanth_life_message.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::json::Json;
using engine::json::WriteMode;

// Fields with no value are written as explicit nulls instead of being dropped, so the literal
// below fixes both the set of keys and their order.
TEST(ChatMessageTest, RareLootLineCarriesItsDataAndLeavesTheOtherTextsNull) {
    ChatMessage line;
    line.from = "Mira";
    line.type = ChatMessageType::Global;
    line.subType = ChatMessageSubType::RareLoot;
    line.guildId = Guild::Frostveil;
    // The payload is already Json when the outer message is converted, so the mode given here is
    // what makes rarity read "Mythic".
    line.data = engine::json::ToJson(ChatRareLootMessageData{2400, Rarity::Mythic, "chainDamageChance_6"}, WriteMode::Names);

    Json json = engine::json::ToJson(line, WriteMode::Names);
    EXPECT_EQ(engine::json::Dump(json),
              R"({"from":"Mira","to":null,"type":"Global","subType":"RareLoot","content":null,"timestamp":0,)"
              R"("guildId":"Frostveil","partyId":null,"data":{"itemId":2400,"rarity":"Mythic","rarityEffect":"chainDamageChance_6"}})");

    ChatMessage received;
    ASSERT_TRUE(engine::json::Read(json, received));
    EXPECT_EQ(received.subType, ChatMessageSubType::RareLoot);
    EXPECT_FALSE(received.content.has_value());
    // Second step of the read: data is still untyped after the message itself was read, and gets
    // its type from the record chosen here.
    ChatRareLootMessageData data;
    ASSERT_TRUE(engine::json::Read(received.data, data));
    EXPECT_EQ(data.itemId, 2400);
    EXPECT_EQ(data.rarity, Rarity::Mythic);
}

TEST(ChatMessageTest, PlainLineAndHistoryRoundTrip) {
    std::string error;
    // The two lines mix enum forms on purpose: one has its type by name and subType by number, the
    // other the reverse. The second line also leaves out to, content, timestamp and partyId, which
    // must not fail the parse.
    auto history = engine::json::Parse<ChatHistory>(R"({"type":2,"messages":[
        {"from":"Olek","to":"","type":"Party","subType":0,"content":"ready?","timestamp":1717171717000,
         "guildId":1,"partyId":"p-1","data":null},
        {"from":"Ana","type":1,"subType":"PartyInvite","guildId":"Flameborn",
         "data":{"partyId":"p-2","isActive":true,"encounter":[{"uniqId":"m1","monsterName":"Rat","isBoss":false,"isAlive":true}]}}
    ]})", {}, &error);
    ASSERT_TRUE(history) << error;
    ASSERT_EQ(history->messages.size(), 2u);
    const ChatMessage& plain = history->messages[0];
    // An empty string counts as a present value, in contrast to the second line, whose missing key
    // leaves the optional without one.
    EXPECT_EQ(plain.to, "");
    EXPECT_EQ(plain.content, "ready?");
    // The value lies beyond the 32-bit range, so a narrower field would lose it.
    EXPECT_EQ(plain.timestamp, 1717171717000);
    // Sent as the number 1 here and as "Flameborn" in the other line.
    EXPECT_EQ(plain.guildId, Guild::Flameborn);
    EXPECT_TRUE(plain.data.is_null());
    const ChatMessage& invite = history->messages[1];
    EXPECT_FALSE(invite.to.has_value());
    ChatPartyInviteMessageData data;
    ASSERT_TRUE(engine::json::Read(invite.data, data));
    EXPECT_EQ(data.encounter, (std::vector<DomainMultiplayerMonster>{{"m1", "Rat", false, true}}));
}

TEST(BattleMessageTest, DamageEventCarriesTheHitAsItsObjectValue) {
    BattleHit hit;
    hit.value = 80;
    hit.isHit = true;
    hit.isKaPow = true;
    BattleMessage message;
    message.type = MultiplayerBattleEventType::DealDamageToTarget;
    message.instigatorId = "me";
    message.targetId = "m1";
    message.intValue = 1;
    // The hit becomes Json first, so the battle message can carry it without knowing its type.
    message.objectValue = engine::json::ToJson(hit, WriteMode::Names);
    message.characterName = "Mira";

    Json json = engine::json::ToJson(message, WriteMode::Names);
    EXPECT_EQ(json["type"], "DealDamageToTarget");
    BattleMessage received;
    ASSERT_TRUE(engine::json::Read(json, received));
    BattleHit receivedHit;
    ASSERT_TRUE(engine::json::Read(received.objectValue, receivedHit));
    EXPECT_EQ(receivedHit.value, 80);
    EXPECT_TRUE(receivedHit.isKaPow);
    EXPECT_EQ(received.characterName, "Mira");
}

TEST(BattleMessageTest, PayloadRecords) {
    EXPECT_EQ(engine::json::Write(SyncHpMessage{40, 150}), R"({"currentHp":40,"maxHp":150})");

    // Written without a mode, so the type comes out as 12 and not as a name; the unset spell name
    // still appears as null.
    BattleStatusMessage status{BattleStatusType::StormWard, "a", "b", 300, 5, 0, std::nullopt};
    EXPECT_EQ(engine::json::Write(status),
              R"({"type":12,"instigatorId":"a","targetId":"b","interval":300,"stacks":5,"integerValue":0,"gameSpellName":null})");
    // Two of the seven fields are enough for a successful parse, and the enum is accepted by name
    // although the write above produced a number.
    auto named = engine::json::Parse<BattleStatusMessage>(R"({"type":"Paralyze","gameSpellName":"Stun"})");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->type, BattleStatusType::Paralyze);
    EXPECT_EQ(named->gameSpellName, "Stun");

    EXPECT_EQ(engine::json::EnumName(MultiplayerMessageType::BattleMessage), "BattleMessage");
    // Pins the numeric values, so that reordering the enum shows up here.
    EXPECT_EQ(static_cast<int>(MultiplayerMessageType::BattleMessage), 5);
    EXPECT_EQ(static_cast<int>(MultiplayerMessageType::GetPartyTime), 14);
}

TEST(ZanthLifeMessageTest, LeavePayloadReadsByFieldName) {
    ZanthLifeMessage message;
    message.characterId = "c-9";
    message.type = ZanthLifeMessageType::Leave;
    // No mode is needed, since this payload holds just a string.
    message.objectValue = engine::json::ToJson(PlayerLeftMessage{"Mira"});
    Json json = engine::json::ToJson(message, WriteMode::Names);
    EXPECT_EQ(engine::json::Dump(json), R"({"characterId":"c-9","type":"Leave","objectValue":{"characterName":"Mira"}})");

    ZanthLifeMessage received;
    ASSERT_TRUE(engine::json::Read(json, received));
    PlayerLeftMessage left;
    ASSERT_TRUE(engine::json::Read(received.objectValue, left));
    EXPECT_EQ(left.characterName, "Mira");
}

// No list and an empty list are different results: a null pointer leaves path without a value, an
// empty vector gives a path with no steps.
TEST(MoveMessageValueTest, PathFollowsTheNodesInOrderAndAMissingListLeavesItNone) {
    EXPECT_FALSE(MoveMessageValue(nullptr).path.has_value());
    // The nodes differ in x, 1 against 2, so a reversed path would fail the checks below.
    Node a(1, 2, {1, 2, 0}, true), b(2, 2, {2, 2, 0}, true);
    std::vector<Node*> nodes = {&a, &b};
    MoveMessageValue move(&nodes);
    ASSERT_TRUE(move.path.has_value());
    ASSERT_EQ(move.path->size(), 2u);
    EXPECT_EQ((*move.path)[0].x, 1);
    EXPECT_EQ((*move.path)[1].x, 2);
    std::vector<Node*> none;
    EXPECT_TRUE(MoveMessageValue(&none).path->empty());
}

}  // namespace
}  // namespace game
