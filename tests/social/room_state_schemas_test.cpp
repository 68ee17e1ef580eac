// The rooms' states as the game declares them: the party state through the framework's own
// encoder (a full state and two patches, as fixtures/encode_party_state.js prints them), and
// every room's declaration against the type reflection the stand-in server sends.
#include "social/room_state_schemas.h"

#include "engine/rooms/room_client.h"
#include "engine/rooms/schema_decoder.h"
#include "engine/rooms/schema_reflection.h"
#include "engine/testing/test_engine.h"
#include "tests/engine/rooms/room_test_support.h"
#include "tests/support/devserver_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::schema {
namespace {

using Bytes = std::vector<uint8_t>;

// One player "s1" (weapon 301) and monster "m1"; owner "c1".
const Bytes kFull = {
    0x80, 0x01, 0x81, 0x02, 0x84, 0xa2, 0x63, 0x31, 0x83, 0x00, 0xff, 0x01, 0x80, 0x00, 0xa2, 0x73, 0x31,
    0x03, 0xff, 0x02, 0x80, 0x00, 0xa2, 0x6d, 0x31, 0x04, 0xff, 0x03, 0x80, 0xa2, 0x73, 0x31, 0x81, 0xa2,
    0x63, 0x31, 0x82, 0xa4, 0x41, 0x79, 0x6c, 0x61, 0x84, 0xa0, 0x85, 0xa6, 0x4b, 0x6e, 0x69, 0x67, 0x68,
    0x74, 0x88, 0xa9, 0x46, 0x6c, 0x61, 0x6d, 0x65, 0x62, 0x6f, 0x72, 0x6e, 0x8a, 0x05, 0x83, 0xcd, 0xdc,
    0x05, 0x86, 0x02, 0xff, 0x04, 0x80, 0xa2, 0x6d, 0x31, 0x81, 0xa4, 0x57, 0x6f, 0x6c, 0x66, 0x83, 0x01,
    0xff, 0x05, 0x80, 0x06, 0x81, 0x07, 0x82, 0x08, 0x83, 0x09, 0x84, 0x0a, 0x85, 0x0b, 0x86, 0x0c, 0x87,
    0x0d, 0x88, 0x0e, 0xff, 0x06, 0x87, 0xa0, 0xff, 0x07, 0x87, 0xa0, 0xff, 0x08, 0x87, 0xa0, 0xff, 0x09,
    0x87, 0xa0, 0xff, 0x0a, 0x87, 0xa0, 0xff, 0x0b, 0x87, 0xa0, 0xff, 0x0c, 0x87, 0xa6, 0x2b, 0x35, 0x25,
    0x20, 0x68, 0x70, 0x80, 0xcd, 0x2d, 0x01, 0x81, 0x01, 0xff, 0x0d, 0x87, 0xa0, 0xff, 0x0e, 0x87, 0xa0,
};
// Player "s2" joins, "s1" gets ready, "m1" dies, 2.5 turns, "Bo" plays.
const Bytes kPatch1 = {
    0x83, 0xcb, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40, 0x82, 0xa2, 0x42, 0x6f, 0xff, 0x01, 0x80, 0x01,
    0xa2, 0x73, 0x32, 0x0f, 0xff, 0x0f, 0x80, 0xa2, 0x73, 0x32, 0x81, 0xa0, 0x82, 0xa2, 0x42, 0x6f, 0x84, 0xa0,
    0x85, 0xa0, 0x88, 0xa0, 0x8a, 0x10, 0x83, 0xfd, 0xff, 0x03, 0x8b, 0x01, 0xff, 0x04, 0x83, 0x00, 0xff, 0x10,
    0x80, 0x11, 0x81, 0x12, 0x82, 0x13, 0x83, 0x14, 0x84, 0x15, 0x85, 0x16, 0x86, 0x17, 0x87, 0x18, 0x88, 0x19,
    0xff, 0x11, 0x87, 0xa0, 0xff, 0x12, 0x87, 0xa0, 0xff, 0x13, 0x87, 0xa0, 0xff, 0x14, 0x87, 0xa0, 0xff, 0x15,
    0x87, 0xa0, 0xff, 0x16, 0x87, 0xa0, 0xff, 0x17, 0x87, 0xa0, 0xff, 0x18, 0x87, 0xa0, 0xff, 0x19, 0x87, 0xa0,
};
// "s1" leaves; a new monster "Bear" replaces the one under "m1".
const Bytes kPatch2 = {
    0xff, 0x01, 0x40, 0x00, 0xff, 0x02, 0x80, 0x00, 0xa2, 0x6d, 0x31, 0x1a, 0xff, 0x1a,
    0x80, 0xa2, 0x6d, 0x32, 0x81, 0xa4, 0x42, 0x65, 0x61, 0x72, 0x82, 0x01, 0x83, 0x01,
};

std::vector<std::string> Keys(const engine::SchemaMapBase& m) { return m.Keys(); }

// Plays three frames into one decoder. Each patch refers to objects that earlier frames created,
// so their order is fixed. The ids of objects that will go are noted after the first frame and
// looked up again after the last.
TEST(PartyStateTest, FullStateThenPatchesFromTheFrameworkEncoder) {
    auto state = std::make_shared<PartyRoomState>();
    engine::SchemaDecoder decoder = engine::SchemaDecoder::For(state);

    decoder.Decode(kFull);
    EXPECT_EQ(state->owner, "c1");
    // ASSERT ends the test here if s1 is missing, before the result of Find is dereferenced below.
    ASSERT_EQ(Keys(*state->players), std::vector<std::string>{"s1"});
    const DomainMultiplayerPlayer* ayla = state->players->Find("s1");
    EXPECT_EQ(ayla->characterName, "Ayla");
    EXPECT_EQ(ayla->exp, 1500);
    EXPECT_EQ(ayla->prof, "Knight");
    EXPECT_EQ(ayla->guild, "Flameborn");
    EXPECT_EQ(ayla->hairIndex, 2);
    EXPECT_EQ(ayla->playerInventory->weaponEqItem->itemId, 301);
    EXPECT_EQ(ayla->playerInventory->weaponEqItem->rarityEffect, "+5% hp");
    // The player has a weapon but no helmet, and the empty slot is still an object holding its
    // defaults, with itemId 0, not a null reference.
    EXPECT_EQ(ayla->playerInventory->helmetEqItem->itemId, 0);
    EXPECT_FALSE(ayla->isReadyInLobby);
    const DomainMultiplayerMonster* wolf = state->monsters->Find("m1");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->monsterName, "Wolf");
    EXPECT_TRUE(wolf->isAlive);
    // The ids are copied as plain numbers now, since the ayla and wolf pointers may dangle once a
    // patch removes their objects.
    const uint32_t aylaRef = ayla->RefId(), wolfRef = wolf->RefId();
    const uint32_t weaponRef = ayla->playerInventory->weaponEqItem->RefId();

    decoder.Decode(kPatch1);
    EXPECT_EQ(Keys(*state->players), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_TRUE(state->players->Find("s1")->isReadyInLobby);
    EXPECT_EQ(state->players->Find("s2")->characterName, "Bo");
    // A negative value checks that the sign survives decoding; the 1500 above covers only a
    // positive one.
    EXPECT_EQ(state->players->Find("s2")->exp, -3);
    EXPECT_FALSE(state->monsters->Find("m1")->isAlive);
    // 2.5 has an exact float form, so plain equality is enough.
    EXPECT_EQ(state->totalTurns, 2.5f);
    EXPECT_EQ(state->currentPlayerTurn, "Bo");

    decoder.Decode(kPatch2);
    EXPECT_EQ(Keys(*state->players), std::vector<std::string>{"s2"});
    // Looked up afresh, because the same key now leads to a different object and the earlier wolf
    // pointer must not be used again.
    const DomainMultiplayerMonster* bear = state->monsters->Find("m1");
    EXPECT_EQ(bear->monsterName, "Bear");
    EXPECT_TRUE(bear->isBoss);
    // The leaving player goes with the inventory and items it held; so does the replaced monster.
    EXPECT_FALSE(decoder.IsTracked(aylaRef));
    EXPECT_FALSE(decoder.IsTracked(weaponRef));
    EXPECT_FALSE(decoder.IsTracked(wolfRef));
}

// The server's type reflection, sent with the join, against our declarations of every room.
TEST(RoomStateSchemasLiveTest, ServerStateClassesMatchOurDescriptors) {
    // Locals are destroyed in reverse order, so the server, declared first, outlives the engine
    // and the client that talk to it.
    testsupport::DevServer server;
    engine::testing::TestEngine te;
    engine::RoomClient client(server.RoomsUrl());
    using engine::json::Json;
    const engine::RoomOptions party = {{"characterId", "c1"},
                                       {"characterName", "Ayla"},
                                       {"exp", 1500},
                                       {"partyId", ""},
                                       {"prof", "Knight"},
                                       {"hairIndex", 2},
                                       {"hairColorIndex", 1},
                                       {"guild", "Flameborn"},
                                       {"playerInventory",
                                        Json{{"characterId", "c1"}, {"weapon", Json{{"itemId", 301}, {"qty", 1}}}}}};
    // Shared by the chat, dungeon and zl rooms. The guild is a number here, whereas the party
    // options above give it as text.
    const engine::RoomOptions lobby = {{"characterName", "Ayla"}, {"guildId", 1}, {"partyId", ""}};
    // Takes the task as auto because each room state gives the join its own type, and returns the
    // room as the common base. A failed join is reported without stopping, and the null it leaves
    // is caught by the ASSERT in the loop below.
    auto join = [&](auto task) -> std::shared_ptr<engine::RoomBase> {
        auto out = roomtest::Await(te, std::move(task));
        if (out->error) ADD_FAILURE() << "join failed: " << out->error->what();
        return out->value ? *out->value : nullptr;
    };
    // Elements of a braced list are evaluated left to right, so the joins run one after another.
    // The order must match the descriptors below, since index i has to mean the same room in both
    // lists.
    std::vector<std::shared_ptr<engine::RoomBase>> rooms = {
        join(client.Create<PartyRoomState>("party_room", party)),
        join(client.JoinOrCreate<ChatRoomState>("chat_room", lobby)),
        join(client.JoinOrCreate<DungeonRoomState>("dungeon_room", lobby)),
        join(client.JoinOrCreate<ZanthLifeRoomState>("zl_room", lobby)),
    };
    const engine::SchemaDescriptor* descriptors[] = {&engine::SchemaDescriptorOf<PartyRoomState>(),
                                                     &engine::SchemaDescriptorOf<ChatRoomState>(),
                                                     &engine::SchemaDescriptorOf<DungeonRoomState>(),
                                                     &engine::SchemaDescriptorOf<ZanthLifeRoomState>()};
    // A missing room or reflection ends the test because it would be dereferenced next, while a
    // mismatch in the declarations only marks a failure, so the remaining rooms are still
    // compared.
    for (size_t i = 0; i < rooms.size(); ++i) {
        ASSERT_NE(rooms[i], nullptr) << descriptors[i]->name;
        const engine::SchemaReflection* reflection = rooms[i]->TypeReflection();
        ASSERT_NE(reflection, nullptr) << descriptors[i]->name;
        // The differences come back as text, so comparing with an empty list prints each mismatch
        // by itself when the check fails.
        EXPECT_EQ(engine::CompareSchemaReflection(*reflection, *descriptors[i]), std::vector<std::string>{})
            << descriptors[i]->name;
        // The leave is awaited while the engine can still be stepped; a room whose connection has
        // already closed has nothing to leave.
        if (rooms[i]->IsConnectionOpen()) roomtest::Await(te, rooms[i]->Leave());
    }
}

}  // namespace
}  // namespace game::schema
