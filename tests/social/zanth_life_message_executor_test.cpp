// What the life-map room delivers, applied to the map: spawning, leaving and walking avatars.
#include "battle/grid_cell.h"
#include "engine/json/json.h"
#include "engine/testing/log_capture.h"
#include "social/move_message_value.h"
#include "social/room_payload.h"
#include "social/zanth_life_message_executor.h"
#include "tests/social/zanth_life_map_fixture.h"

#include <cmath>
#include <limits>

namespace zanth_life_test {
namespace {

using engine::json::Json;
using game::ZanthLifeMessage;
using game::ZanthLifeMessageType;

// The default id is that of the avatar most tests spawn, so a move without an explicit id is
// addressed to Brenna.
ZanthLifeMessage Message(ZanthLifeMessageType type, Json value, std::string characterId = "c-brenna") {
    ZanthLifeMessage message;
    message.characterId = std::move(characterId);
    message.type = type;
    message.objectValue = std::move(value);
    return message;
}

// Uses the game's own conversion, so the payload has the form that a room would deliver.
Json EntityJson(const std::string& id, const std::string& name) { return game::ToRoomPayload(Entity(id, name)); }

// The character id is left empty, so an avatar can only be found by its name.
Json Leave(const std::string& name) { return Json{{"sessionId", "s"}, {"characterName", name}, {"characterId", ""}}; }

// World position and cell indexes are given separately, so that a test can make them disagree. The
// costs 3 and 4 are there to be recognised after the node has been read.
Json NodeJson(double x, double y, int gx, int gy) {
    return Json{{"x", gx}, {"y", gy}, {"walkable", true}, {"worldPosition", Json{{"x", x}, {"y", y}, {"z", 0}}},
                {"gCost", 3}, {"hCost", 4}};
}

class ZanthLifeExecutorTest : public ZanthLifeMapTest {
protected:
    game::ZanthLifeMessageExecutor executor;

    // Queues the spawn cell first, since the join draws it at once. The avatar is then looked up
    // by id, so the result is null when the message spawned nothing.
    game::CharacterBaseController* Join(const std::string& id, const std::string& name, int cell) {
        random.ints.push_back(cell);
        executor.ExecPlayerJoin(Message(ZanthLifeMessageType::Join, EntityJson(id, name), id));
        return spawner->GetPlayerById(id);
    }
};

TEST_F(ZanthLifeExecutorTest, EveryMessageIsDroppedWhileNoLiveMapExists) {
    StartMap();
    game::CharacterBaseController* brenna = Join("c-brenna", "Brenna", 5);
    ASSERT_NE(brenna, nullptr);
    // The spawner is not a child of the map and survives it. Its avatars are still there to show
    // whether a message got through.
    engine::Destroy(map->gameObject());
    te.Step();
    ASSERT_EQ(game::ZanthLifeManager::Instance(), nullptr);

    // No draw is scripted for Cai, so a spawn here would fail the test on the draw as well as on
    // the names.
    executor.ExecPlayerJoin(Message(ZanthLifeMessageType::Join, EntityJson("c-cai", "Cai")));
    executor.ExecGetPlayers(Message(ZanthLifeMessageType::GetPlayers, Json::array({EntityJson("c-cai", "Cai")})));
    executor.ExecPlayerLeave(Message(ZanthLifeMessageType::Leave, Leave("Brenna")));
    // Addressed to Brenna through the default id, so she would start walking if the message were
    // not dropped.
    executor.ExecMove(Message(ZanthLifeMessageType::Move, Json{{"path", Json::array({NodeJson(4, 6, 4, 6)})}}));
    te.Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aldric", "Brenna"}));
    EXPECT_FALSE(brenna->characterMovement->isMoving);
    EXPECT_FALSE(executor.IsZanthLifeReady());
}

TEST_F(ZanthLifeExecutorTest, AMessageBeforeTheMapHasStartedIsDropped) {
    BuildMap();
    // Dropped for good and not kept for later: after the step the map is ready, yet only the own
    // avatar is there.
    executor.ExecPlayerJoin(Message(ZanthLifeMessageType::Join, EntityJson("c-brenna", "Brenna")));
    EXPECT_FALSE(executor.IsZanthLifeReady());
    te.Step();
    EXPECT_TRUE(executor.IsZanthLifeReady());
    EXPECT_EQ(Names(), std::vector<std::string>{"Aldric"});
}

TEST_F(ZanthLifeExecutorTest, AJoinSpawnsAnotherPlayerAtFullBarWithTheBarHidden) {
    StartMap();
    game::CharacterBaseController* brenna = Join("c-brenna", "Brenna", 4);
    ASSERT_NE(brenna, nullptr);
    EXPECT_EQ(At(brenna), engine::Vector3(4, 4, 0));
    // The entity says 42 of 160, but another player's avatar shows a full 100 of 100 instead.
    EXPECT_EQ(brenna->battleState->currentHp, 100);
    EXPECT_EQ(brenna->battleState->maxHp, 100);
    EXPECT_FALSE(brenna->battleState->isDead);
    EXPECT_FALSE(brenna->characterUiController->healthBar->gameObject()->activeSelf());
    EXPECT_EQ(brenna->characterUiController->nameText->text(), "Brenna");
    EXPECT_FALSE(brenna->characterMovement->isPlayer);
    EXPECT_TRUE(brenna->gameObject()->activeSelf());
    EXPECT_EQ(spawner->playerCharacter.get(), Own());
    EXPECT_NE(Own(), brenna);
}

TEST_F(ZanthLifeExecutorTest, GetPlayersSpawnsEachInOrderAndSkipsAnEntryThatDoesNotRead) {
    StartMap();
    // Two draws for three entries: if the unreadable one used up a draw, Cai would not get cell 2,
    // which is (5, 3), and his own draw would find the script empty.
    random.ints = {1, 2};
    engine::testing::LogCapture log;
    executor.ExecGetPlayers(Message(ZanthLifeMessageType::GetPlayers,
                                    Json::array({EntityJson("c-b", "Brenna"), Json("not a character"),
                                                 EntityJson("c-c", "Cai")})));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aldric", "Brenna", "Cai"}));
    EXPECT_EQ(At(spawner->GetPlayerById("c-b")), engine::Vector3(4, 3, 0));
    EXPECT_EQ(At(spawner->GetPlayerById("c-c")), engine::Vector3(5, 3, 0));
    // The warning belongs to the unreadable entry; the entries around it are read without one.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(ZanthLifeExecutorTest, ALeaveRemovesEveryAvatarOfThatNameAndAnUnknownNameNothing) {
    StartMap();
    Join("c-b1", "Brenna", 1);
    Join("c-c", "Cai", 2);
    // A second avatar with the same name but its own id. The leave goes by name, so both must go.
    Join("c-b2", "Brenna", 3);
    executor.ExecPlayerLeave(Message(ZanthLifeMessageType::Leave, Leave("Nobody")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aldric", "Brenna", "Cai", "Brenna"}));
    executor.ExecPlayerLeave(Message(ZanthLifeMessageType::Leave, Leave("Brenna")));
    // The names are right immediately, whereas the child objects are counted only after a step.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aldric", "Cai"}));
    te.Step();
    // The own avatar and Cai remain.
    EXPECT_EQ(spawner->playersParent->childCount(), 2u);
    EXPECT_EQ(spawner->GetPlayerById("c-b1"), nullptr);
}

TEST_F(ZanthLifeExecutorTest, AMoveForAnIdWithoutAnAvatarDoesNothing) {
    StartMap();
    game::CharacterBaseController* brenna = Join("c-brenna", "Brenna", 5);
    // The path itself is the one of a valid move; only the id matches no avatar.
    executor.ExecMove(Message(ZanthLifeMessageType::Move, Json{{"path", Json::array({NodeJson(4, 6, 4, 6)})}}, "c-else"));
    te.RunFor(1);
    EXPECT_FALSE(brenna->characterMovement->isMoving);
    EXPECT_EQ(At(brenna), engine::Vector3(5, 4, 0));
    EXPECT_FALSE(Own()->characterMovement->isMoving);
}

TEST_F(ZanthLifeExecutorTest, AMoveRebuildsItsNodesOnTheLocalCellsAndWalksThem) {
    StartMap();
    game::CharacterBaseController* brenna = Join("c-brenna", "Brenna", 5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The second node lies outside the 10 x 16 grid. The third has an unusable position but
    // indexes inside the grid, so it would get a cell if cells were looked up by index; they are
    // found by world position.
    executor.ExecMove(Message(ZanthLifeMessageType::Move,
                              Json{{"path", Json::array({NodeJson(5, 5, 5, 5), NodeJson(-3, 5, -3, 5),
                                                         NodeJson(nan, 5, 9, 9), NodeJson(4, 6, 4, 6)})}}));
    game::CharacterMovement* walk = brenna->characterMovement.get();
    // Nodes without a cell stay in the path, so all four are expected; fatal, because the lines
    // below index up to 3.
    ASSERT_EQ(walk->path.size(), 4u);
    EXPECT_TRUE(walk->isMoving);
    EXPECT_EQ(walk->path[0]->gridCell.get(), grid->grid[5][5].gridCell.get());
    EXPECT_NE(walk->path[0]->gridCell.get(), nullptr);
    // A node without a matching local cell is kept with a null cell, so code that walks the path
    // must allow for that.
    EXPECT_EQ(walk->path[1]->gridCell.get(), nullptr);
    EXPECT_EQ(walk->path[2]->gridCell.get(), nullptr);
    EXPECT_EQ(walk->path[3]->gridCell.get(), grid->grid[4][6].gridCell.get());
    // The received values, not the local node's.
    EXPECT_EQ(walk->path[2]->x, 9);
    EXPECT_EQ(walk->path[3]->gCost, 3);
    EXPECT_EQ(walk->path[3]->hCost, 4);
    EXPECT_TRUE(walk->path[0]->walkable);

    // The walk gets past the two nodes without a cell and ends within 0.05 units of the last one.
    ASSERT_TRUE(te.RunUntil([&] { return !walk->isMoving; }, 10));
    EXPECT_LT(engine::Vector3::Distance(At(brenna), engine::Vector3(4, 6, 0)), 0.05f);
}

TEST_F(ZanthLifeExecutorTest, AnEmptyPathStartsNothing) {
    StartMap();
    game::CharacterBaseController* brenna = Join("c-brenna", "Brenna", 5);
    // An empty list and a null path are both accepted and treated alike: no walk starts and the
    // avatar's path stays empty.
    for (const Json& value : {Json{{"path", Json::array()}}, Json{{"path", nullptr}}}) {
        executor.ExecMove(Message(ZanthLifeMessageType::Move, value));
        EXPECT_FALSE(brenna->characterMovement->isMoving) << value.dump();
        EXPECT_TRUE(brenna->characterMovement->path.empty());
    }
}

TEST(MoveMessageValueTest, ANullPathStaysNullAndAnEmptyOneEmpty) {
    std::vector<game::Node*> none;
    // The two stay distinct in the payload, although a receiver starts no walk for either.
    EXPECT_EQ(game::ToRoomPayload(game::MoveMessageValue(nullptr)).dump(), R"({"path":null})");
    EXPECT_EQ(game::ToRoomPayload(game::MoveMessageValue(&none)).dump(), R"({"path":[]})");
}

TEST_F(ZanthLifeExecutorTest, APayloadThatDoesNotReadIsDroppedWithAWarning) {
    StartMap();
    game::CharacterBaseController* brenna = Join("c-brenna", "Brenna", 5);
    struct Case {
        const char* name;
        ZanthLifeMessage message;
    };
    // Well-formed values of the wrong shape. In the move the outer record is right and only the
    // path inside it is not; the last row gives a single character where a list is expected.
    const Case cases[] = {
        {"join of a text", Message(ZanthLifeMessageType::Join, Json("Cai"))},
        {"join of a list", Message(ZanthLifeMessageType::Join, Json::array({1}))},
        {"leave of a number", Message(ZanthLifeMessageType::Leave, Json(5))},
        {"move of a text path", Message(ZanthLifeMessageType::Move, Json{{"path", "north"}})},
        {"getplayers of a record", Message(ZanthLifeMessageType::GetPlayers, EntityJson("c-c", "Cai"))},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so that the count of one covers that row alone.
        engine::testing::LogCapture log;
        switch (c.message.type) {
            case ZanthLifeMessageType::Join: executor.ExecPlayerJoin(c.message); break;
            case ZanthLifeMessageType::Leave: executor.ExecPlayerLeave(c.message); break;
            case ZanthLifeMessageType::Move: executor.ExecMove(c.message); break;
            case ZanthLifeMessageType::GetPlayers: executor.ExecGetPlayers(c.message); break;
        }
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << c.name;
        // The avatars are compared after each row, so a payload that was partly applied shows up
        // under the name of its own row.
        EXPECT_EQ(Names(), (std::vector<std::string>{"Aldric", "Brenna"})) << c.name;
        EXPECT_FALSE(brenna->characterMovement->isMoving) << c.name;
    }
}

}  // namespace
}  // namespace zanth_life_test
