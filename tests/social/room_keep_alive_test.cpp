// The server pings every client; a room whose I/O is polled answers and stays open. The
// control shows the pings were live: with polling stopped for longer than two intervals, the
// server drops the client.
#include "engine/testing/log_capture.h"
#include "tests/social/rooms_live_support.h"

#include <chrono>
#include <thread>

namespace game::roomslive {
namespace {

testsupport::DevServer* pingServer = nullptr;

class RoomKeepAliveTest : public RoomsLiveTest {
protected:
    RoomKeepAliveTest() : RoomsLiveTest(pingServer) {}
    static void SetUpTestSuite() {
        testsupport::DevServer::Options options;
        options.extraArgs = {"--ping-interval", "200"};
        pingServer = new testsupport::DevServer(options);
    }
    static void TearDownTestSuite() {
        delete pingServer;
        pingServer = nullptr;
    }

    // Rooms outlive their test (nothing here leaves them): a room still open when its test ends
    // closes later, in another test, and must not reach this fixture's record then.
    void TearDown() override {
        if (watched_) watched_->RemoveLeaveListener(watchId_);
        RoomsLiveTest::TearDown();
    }

    // The dungeon handler's room, joined, with its leave codes recorded in `leaves`.
    std::shared_ptr<engine::Room<schema::DungeonRoomState>> JoinWatched() {
        auto& dungeon = client->DungeonRoomHandler();
        engine::Detach(dungeon.Join());
        EXPECT_TRUE(te.RunUntilReal([&] { return dungeon.IsConnected(); }));
        if (!dungeon.room) return nullptr;
        watched_ = dungeon.room;
        watchId_ = dungeon.room->AddLeaveListener([this](int code) { leaves.push_back(code); });
        return dungeon.room;
    }

    std::vector<int> leaves;

private:
    std::shared_ptr<engine::RoomBase> watched_;
    int watchId_ = 0;
};

TEST_F(RoomKeepAliveTest, PolledRoomStaysOpenAcrossManyPings) {
    auto room = JoinWatched();
    ASSERT_NE(room, nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    te.RunUntilReal([&] { return std::chrono::steady_clock::now() >= until; }, 5.0);
    EXPECT_TRUE(room->IsConnectionOpen());
    EXPECT_TRUE(leaves.empty());

    Json echoed;
    room->OnMessage("echo", [&](const Json& payload) { echoed = payload; });
    engine::Detach(room->Send("echo", Json{{"n", 7}}));
    ASSERT_TRUE(te.RunUntilReal([&] { return !echoed.is_null(); }));
    EXPECT_EQ(echoed["n"], 7);
}

TEST_F(RoomKeepAliveTest, UnpolledRoomIsDroppedAndReportsTheAbnormalClose) {
    auto room = JoinWatched();
    ASSERT_NE(room, nullptr);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(te.RunUntilReal([&] { return !leaves.empty(); }, 5.0));
    EXPECT_EQ(leaves, std::vector<int>{1006});
    EXPECT_EQ(client->DungeonRoomHandler().room, nullptr);
}

}  // namespace
}  // namespace game::roomslive
