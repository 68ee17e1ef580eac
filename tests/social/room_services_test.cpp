/*
 * Checks multiplayer code with no server at hand. A client whose production rooms endpoint is
 * empty must finish leaving at once and stay unconnected after several sends, and a battle manager
 * must refuse a player's action while no room says whose turn it is. Both tests step a TestEngine
 * once after adding their components, before they use them.
 */
#include "battle/turn_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "net/game_settings.h"
#include "social/multiplayer_client.h"
#include "social/multiplayer_turn_battle_manager.h"

#include "tests/model/log_capture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::GameObject;

// Drives a task on the engine until it is done.
bool Completes(engine::testing::TestEngine& test, engine::Task<> task) {
    // The limit of 1.0f turns a task that never finishes into a false result instead of a hang.
    return test.RunUntil([&] { return task.IsDone(); }, 1.0f);
}

TEST(MultiplayerClientTest, WithoutRoomsLeavingCompletesAndNothingIsSent) {
    // No endpoint to build a client for: every send fails its join without a connection.
    const GameSettings saved = GameSettings::Current();
    // Current() hands out shared settings by reference, so these edits would outlive the test if
    // the saved copy were not written back at the end.
    GameSettings::Current().USE_PROD_API = true;
    GameSettings::Current().prodRoomsEndpoint = "";
    engine::testing::TestEngine test;
    auto* client = GameObject::Create("client")->AddComponent<MultiplayerClient>();
    test.Step();
    ASSERT_EQ(MultiplayerClient::Instance(), client);
    EXPECT_TRUE(Completes(test, client->PartyRoomHandler().LeaveRoom()));
    EXPECT_FALSE(client->ChatRoomHandler().IsConnected());
    client->ChatRoomHandler().SendMessage(ChatMessage{});
    client->ChatRoomHandler().GetChatHistory(ChatMessageType::Guild, Guild::Flameborn, "");
    client->ZanthLifeRoomHandler().SendMessage(ZanthLifeMessage{});
    test.Step();
    EXPECT_FALSE(client->ChatRoomHandler().IsConnected());
    GameSettings::Current() = saved;
}

TEST(MultiplayerTurnBattleManagerTest, InitializeSoftInitialisesTheTurnsAndNoRoomNamesThePlayersTurn) {
    engine::testing::TestEngine test;
    auto* battle = GameObject::Create("battle");
    auto* turns = battle->AddComponent<TurnBattleManager>();
    auto* party = battle->AddComponent<MultiplayerTurnBattleManager>();
    test.Step();

    party->Initialize(turns);
    EXPECT_TRUE(party->isInitialized);
    EXPECT_EQ(party->turnBattleManager.get(), turns);
    EXPECT_EQ(turns->currentIndexTurn, 1);

    // Captured only from here on, so that the exact list below holds nothing logged by Initialize
    // or the engine step.
    testing::LogCapture log;
    bool ran = false;
    party->IfPlayerTurn([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Break! Not player turn"}));
}

}  // namespace
}  // namespace game
