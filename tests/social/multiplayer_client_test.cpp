/*
 * Checks how the multiplayer client starts: which copy becomes the instance, which endpoint it
 * takes from the settings, and what happens when no endpoint can be built. The fixture runs the
 * client on a test engine, records toasts, and puts the global settings back afterwards. Settings
 * must be changed before the client starts, because the endpoint choice is made at that moment.
 */
#include "engine/core/game_object.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_engine.h"
#include "model/player_feedback.h"
#include "net/game_settings.h"
#include "social/multiplayer_client.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using engine::GameObject;

// Keeps a copy of each text, because the string_view passed in need not outlive the call.
struct RecordingFeedback : PlayerFeedback {
    std::vector<std::pair<std::string, NotificationType>> toasts;
    void Toast(std::string_view text, NotificationType type) override { toasts.emplace_back(std::string(text), type); }
};

class MultiplayerClientStartTest : public ::testing::Test {
protected:
    MultiplayerClientStartTest() { player_feedback::Install(&feedback); }
    // This body runs before the members are destroyed, and feedback goes before the engine.
    // Clearing the installed pointer here keeps a toast during engine shutdown from reaching a
    // dead object.
    ~MultiplayerClientStartTest() override {
        player_feedback::Install(nullptr);
        GameSettings::Current() = saved_;
    }
    // The step after adding the component lets its start run; the tests look at the state that
    // leaves behind.
    MultiplayerClient* Start() {
        auto* client = GameObject::Create("MultiplayerClient")->AddComponent<MultiplayerClient>();
        test.Step();
        return client;
    }

    // Declared first, so the settings are copied before the engine exists or a test changes them.
    GameSettings saved_ = GameSettings::Current();
    engine::testing::TestEngine test;
    RecordingFeedback feedback;
};

TEST_F(MultiplayerClientStartTest, SecondCopyBuildsNothingAndTheFirstStaysTheInstance) {
    auto* first = Start();
    ASSERT_EQ(MultiplayerClient::Instance(), first);
    auto* second = GameObject::Create("copy")->AddComponent<MultiplayerClient>();
    test.Step();
    EXPECT_EQ(MultiplayerClient::Instance(), first);
    (void)second;  // its object is destroyed
    ASSERT_NE(first->client, nullptr);
    // Every handler shares the one client.
    EXPECT_EQ(first->PartyRoomHandler().client, first->client);
    EXPECT_EQ(first->ChatRoomHandler().client, first->client);
    EXPECT_EQ(first->ZanthLifeRoomHandler().client, first->client);
    EXPECT_EQ(first->DungeonRoomHandler().client, first->client);
    // Starting builds the handlers but joins no party room.
    EXPECT_EQ(first->PartyRoom(), nullptr);
}

TEST_F(MultiplayerClientStartTest, EndpointFollowsTheProductionFlagReadAtStart) {
    struct Case {
        bool useProd;
        bool secure;
        uint16_t port;
    };
    GameSettings::Current().devRoomsEndpoint = "ws://127.0.0.1:40111";
    GameSettings::Current().prodRoomsEndpoint = "wss://127.0.0.1:40222";
    // The scheme decides secure: ws with port 40111 gives false, wss with port 40222 gives true.
    for (const Case& c : {Case{false, false, 40111}, Case{true, true, 40222}}) {
        GameSettings::Current().USE_PROD_API = c.useProd;
        // This client belongs to no game object, so Connect is called directly instead of waiting
        // for an engine step.
        MultiplayerClient client;
        client.Connect();
        GameSettings::Current().USE_PROD_API = !c.useProd;  // read once, at the start
        ASSERT_NE(client.client, nullptr);
        EXPECT_EQ(client.client->Endpoint().secure, c.secure);
        EXPECT_EQ(client.client->Endpoint().host, "127.0.0.1");
        EXPECT_EQ(client.client->Endpoint().port, c.port);
    }
}

TEST_F(MultiplayerClientStartTest, WithoutAProductionEndpointThereIsNoClientAndEveryJoinFailsAtOnce) {
    GameSettings::Current().USE_PROD_API = true;
    GameSettings::Current().prodRoomsEndpoint = "";
    engine::testing::LogCapture log;
    auto* client = Start();
    EXPECT_EQ(client->client, nullptr);
    const auto errors = log.Errors();
    // The first error is a fixed line and the second the reason. The wording of the reason is left
    // open and just has to match the toast shown later.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], "WS failed");
    const std::string buildError = errors[1];
    EXPECT_FALSE(buildError.empty());

    CanOpenDungeonMessage ask;
    ask.mapId = "Old Mine";
    client->DungeonRoomHandler().SendCanOpenDungeonMessage(ask);
    // One step is enough, as there is no server answer to wait for.
    test.Step();
    EXPECT_TRUE(log.Has("Dungeon room join error"));
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts[0].first, buildError);
    EXPECT_EQ(feedback.toasts[0].second, NotificationType::Error);
    EXPECT_FALSE(client->DungeonRoomHandler().IsConnected());
    // A failed join must also clear this flag, or the handler would still look busy joining.
    EXPECT_FALSE(client->DungeonRoomHandler().isJoining);
}

}  // namespace
}  // namespace game
