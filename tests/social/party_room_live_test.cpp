// The party room's protocol against the stand-in server, a second member played by a raw room
// client: creating, joining and leaving, the payloads on the wire, the reply slots, the gates
// of the incoming messages per scene and what losing the room does.
#include "battle/battle_controller.h"
#include "battle/main_battle_manager.h"
#include "engine/testing/log_capture.h"
#include "social/empty_message.h"
#include "social/multiplayer_turn_battle_manager.h"
#include "social/party_view_controller.h"
#include "tests/social/rooms_live_support.h"
#include "tests/support/loopback_server.h"
#include "ui/game_controller.h"

namespace game::roomslive {
namespace {

// Shared by every test of the suite. SetUpTestSuite fills it before the first fixture is
// constructed and TearDownTestSuite deletes it after the last, so the tests talk to one server
// process and rooms left open by one test may still exist in the next.
testsupport::DevServer* partyServer = nullptr;

// Join options for the second member, who joins through a bare RoomClient instead of the handler,
// so nothing fills them in from a character. The id has to be non-empty, because the server
// refuses a member without one.
engine::RoomOptions OtherOptions(const std::string& id, const std::string& name) {
    return {{"characterId", id}, {"characterName", name}, {"exp", 0}, {"partyId", ""}, {"prof", "Druid"},
            {"hairIndex", 0}, {"hairColorIndex", 0}, {"guild", "None"}, {"playerInventory", nullptr}};
}

class PartyRoomLiveTest : public RoomsLiveTest {
protected:
    // Copies the pointer when the fixture is constructed, which GoogleTest does once per test and
    // only after SetUpTestSuite has run.
    PartyRoomLiveTest() : RoomsLiveTest(partyServer) {}
    static void SetUpTestSuite() { partyServer = new testsupport::DevServer(); }
    static void TearDownTestSuite() {
        delete partyServer;
        partyServer = nullptr;
    }

    void SetUp() override {
        // Answers every POST on any path with success and no data, so posts of the party id go
        // through. The tests look only at what was received, through PartyIdPosts. The route is in
        // place before the server starts.
        rest.Http().Post(".*", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"success":true,"message":"","data":null})", "application/json");
        });
        rest.Start();
        RoomsLiveTest::SetUp();
        GameSettings::Current().devApiBaseUrl = rest.BaseUrl();
        // The class and the 250 experience are read back from the recorded join options in the
        // first test, so a change here has to be made there too.
        character->prof = CharacterProf::Knight;
        character->exp = 250;
        // The lobby's stand-in: the handler's reactions land on it.
        te.engine().RegisterScene(GameController::PartySceneName, [] {
            // The text component must be linked, since the lost room test writes "shown" into it
            // and then expects the handler to have replaced that with "---".
            auto* lobby = engine::GameObject::Create("lobby")->AddComponent<PartyViewController>();
            lobby->roomIdText = engine::GameObject::Create("roomIdText")->AddComponent<engine::Text>();
        });
        // A battle scene with a live battle manager and its party turns.
        te.engine().RegisterScene(GameController::MainBattleSceneName, [] {
            auto* root = engine::GameObject::Create("battle");
            auto* battle = root->AddComponent<MainBattleManager>();
            // The links are set by hand because the tests reach the party turns and the starting
            // pane through MainBattleManager::Instance().
            battle->battleController = root->AddComponent<BattleController>();
            battle->multiplayerTurnBattleManager = root->AddComponent<MultiplayerTurnBattleManager>();
            battle->multiplayerTurnBattleManager->partyStartingPane = engine::GameObject::Create("partyStartingPane");
        });
        te.engine().RegisterScene(GameController::MainInterfaceSceneName, [] {});
    }

    // Runs two frames after asking for the scene, so that callers can use the Instance() of its
    // components as soon as this returns.
    void Load(const char* scene) {
        te.engine().LoadScene(scene);
        te.Step();
        te.Step();
    }

    PartyRoomHandler& Party() { return client->PartyRoomHandler(); }

    // True only if the task finished with a value and that value is true. A task that produced
    // nothing counts as false, just like a refusal by the handler.
    bool Create() {
        auto out = roomtest::Await(te, Party().CreateRoom());
        return out->value && *out->value;
    }
    bool Join(const std::string& id) {
        auto out = roomtest::Await(te, Party().JoinToRoom(id));
        return out->value && *out->value;
    }

    // The payloads the own session sent of one type, in order.
    std::vector<Json> SentOf(const std::string& type) {
        std::vector<Json> out;
        // Needs a held room, because the record is looked up by the session id of the current one.
        // After joining another room, the messages of the earlier session are no longer found.
        for (const auto& m : MessagesOf(Party().room->SessionId()))
            if (m["type"] == type) out.push_back(m["payload"]);
        return out;
    }
    // Makes the server push a message to the own session alone. Payloads are free-form, so a test
    // can announce members such as "Brenna" who never joined. A room must be held, as its ids
    // address the message.
    void SendToOwn(const std::string& type, const Json& payload) {
        Post("/test/rooms/send",
             {{"roomId", Party().room->Id()}, {"sessionId", Party().room->SessionId()}, {"type", type}, {"payload", payload}});
    }
    // Collects the bodies since the test began. Nothing clears them between scenes, so callers
    // that loop compare against a size taken earlier.
    std::vector<std::string> PartyIdPosts() {
        std::vector<std::string> out;
        for (const auto& r : rest.Received())
            if (r.path.find("party-id") != std::string::npos) out.push_back(r.body);
        return out;
    }
    // Matches the whole text and ignores the notification type. Toasts pile up until a test clears
    // them, so an older one would also match.
    bool Toasted(const std::string& text) {
        for (const auto& t : feedback.toasts)
            if (t.first == text) return true;
        return false;
    }

    testsupport::LoopbackServer rest;
};

TEST_F(PartyRoomLiveTest, CreateThenJoinByIdWithTheFirstMemberAsOwner) {
    ASSERT_TRUE(Create());
    ASSERT_NE(client->PartyRoom(), nullptr);
    const std::string id = client->PartyRoom()->Id();
    engine::RoomClient other(partyServer->RoomsUrl());
    auto joined = roomtest::Await(te, other.JoinById<schema::PartyRoomState>(id, OtherOptions("c-2", "Brenna")));
    ASSERT_TRUE(joined->value);
    // The second member's own copy of the state is what is waited for. Once it holds two players
    // the join is complete, and the owner checked next must still be the creator, not the latest
    // arrival.
    ASSERT_TRUE(te.RunUntilReal([&] { return (*joined->value)->State().players->size() == 2; }));
    EXPECT_EQ(Party().Owner(), "c-own");
    EXPECT_TRUE(character->IsPartyOwner());

    // The join options: class and guild by name, the numbers as integers.
    const auto joins = JoinsOf(Party().room->SessionId());
    ASSERT_EQ(joins.size(), 1u);
    const Json& options = joins[0]["options"];
    EXPECT_EQ(options["prof"], "Knight");
    EXPECT_EQ(options["guild"], "Flameborn");
    // Comparing with 250 alone would also pass for 250.0, hence the separate check that the number
    // travelled as an integer.
    EXPECT_TRUE(options["exp"].is_number_integer());
    EXPECT_EQ(options["exp"], 250);
    EXPECT_TRUE(options["hairIndex"].is_number_integer());
    EXPECT_TRUE(options["hairColorIndex"].is_number_integer());
    roomtest::Await(te, (*joined->value)->Leave());
}

TEST_F(PartyRoomLiveTest, JoiningTheHeldIdAsksNothingAndAnotherIdLeavesTheOldRoom) {
    engine::RoomClient other(partyServer->RoomsUrl());
    auto theirs = roomtest::Await(te, other.Create<schema::PartyRoomState>("party_room", OtherOptions("c-2", "Brenna")));
    ASSERT_TRUE(theirs->value);
    ASSERT_TRUE(Create());
    const std::string own = client->PartyRoom()->Id();
    // The baseline is taken after both rooms exist. Joining the own id must leave it unchanged,
    // and joining the other room must raise it by exactly one.
    const size_t joins = JoinCount("party_room");
    EXPECT_TRUE(Join(own));
    EXPECT_EQ(JoinCount("party_room"), joins);

    const std::string target = (*theirs->value)->Id();
    EXPECT_TRUE(Join(target));
    ASSERT_NE(client->PartyRoom(), nullptr);
    EXPECT_EQ(client->PartyRoom()->Id(), target);
    EXPECT_EQ(JoinCount("party_room"), joins + 1);
    // The old room let the player go (it was alone there, so it is gone).
    ASSERT_TRUE(te.RunUntilReal([&] {
        const Json rooms = Rooms();
        for (const auto& room : rooms["rooms"])
            if (room["roomId"] == own) return false;
        return true;
    }, 5));
    roomtest::Await(te, (*theirs->value)->Leave());
}

TEST_F(PartyRoomLiveTest, AFailedCreateKeepsTheHeldRoomWithItsListeners) {
    ASSERT_TRUE(Create());
    // Kept as a pointer so that the later comparison proves the very same room object survived,
    // not a new room in its place.
    auto* held = client->PartyRoom();
    character->partyId = held->Id();
    // The server refuses a member without a character id.
    character->characterId = "";
    EXPECT_FALSE(Create());
    EXPECT_EQ(client->PartyRoom(), held);
    ASSERT_FALSE(feedback.toasts.empty());
    EXPECT_EQ(feedback.toasts.back().second, NotificationType::Error);
    EXPECT_NE(feedback.toasts.back().first.find("Invalid party options"), std::string::npos) << feedback.toasts.back().first;

    // Still listened to: its loss in the lobby is seen.
    Load(GameController::PartySceneName);
    // Closing the room from the server side yields the toast only if the failed create left the
    // handler's listeners attached.
    Post("/test/rooms/disconnect", {{"roomId", held->Id()}});
    ASSERT_TRUE(te.RunUntilReal([&] { return Toasted("Disconnected from party room."); }));
}

TEST_F(PartyRoomLiveTest, AFailedJoinShowsTheServersMessageAndYieldsFalse) {
    EXPECT_FALSE(Join("nosuchroom"));
    EXPECT_EQ(client->PartyRoom(), nullptr);
    // Exactly one toast is expected. Its wording comes from the server, so the test only requires
    // that it is an error and not empty.
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts[0].second, NotificationType::Error);
    EXPECT_FALSE(feedback.toasts[0].first.empty());
}

TEST_F(PartyRoomLiveTest, LeavingInTheLobbyIsNotLosingTheRoom) {
    Load(GameController::PartySceneName);
    ASSERT_TRUE(Create());
    character->partyId = client->PartyRoom()->Id();
    // A second reference keeps the room object alive after the handler has dropped it, so its
    // close code can still be read.
    auto held = Party().room;
    engine::testing::LogCapture log;
    EXPECT_TRUE(roomtest::Await(te, Party().LeaveRoom())->value);
    EXPECT_EQ(held->CloseCode(), 4000);
    EXPECT_EQ(client->PartyRoom(), nullptr);
    // The condition is never true, so this runs the full 0.2 seconds and gives an unwanted
    // reaction time to appear. The checks that follow would prove little if made at once.
    te.RunUntilReal([] { return false; }, 0.2);
    EXPECT_FALSE(Toasted("Disconnected from party room."));
    EXPECT_FALSE(log.Has("Leave from party room"));
    EXPECT_TRUE(PartyIdPosts().empty());
}

TEST_F(PartyRoomLiveTest, ALostRoomReactsPerScene) {
    struct Case {
        const char* scene;
        bool reacts;
    };
    // The handler drops the room and logs it in all three scenes. Only the lobby and the battle
    // also post an empty party id, clear the character's party and show the toast.
    for (const Case c : {Case{GameController::PartySceneName, true}, Case{GameController::MainBattleSceneName, true},
                         Case{GameController::MainInterfaceSceneName, false}}) {
        Load(c.scene);
        feedback.toasts.clear();
        // Posts from earlier scenes stay in the record. If the lobby case left one, the battle
        // case starts at 1 and waits for 2.
        const size_t posts = PartyIdPosts().size();
        ASSERT_TRUE(Create()) << c.scene;
        character->partyId = client->PartyRoom()->Id();
        if (auto* lobby = PartyViewController::Instance()) lobby->roomIdText->SetText("shown");
        engine::testing::LogCapture log;
        Post("/test/rooms/disconnect", {{"roomId", client->PartyRoom()->Id()}});
        ASSERT_TRUE(te.RunUntilReal([&] { return client->PartyRoom() == nullptr; })) << c.scene;
        EXPECT_TRUE(log.Has("Leave from party room"));
        if (c.reacts) {
            ASSERT_TRUE(te.RunUntilReal([&] { return PartyIdPosts().size() == posts + 1; })) << c.scene;
            // Two adjacent quotes in the body stand for the empty party id.
            EXPECT_NE(PartyIdPosts().back().find("\"\""), std::string::npos) << PartyIdPosts().back();
            // The party id holds an empty string afterwards, which differs from an optional
            // without a value.
            EXPECT_EQ(character->partyId, std::string()) << c.scene;
            EXPECT_TRUE(Toasted("Disconnected from party room.")) << c.scene;
        } else {
            te.RunUntilReal([] { return false; }, 0.3);
            EXPECT_EQ(PartyIdPosts().size(), posts);
            EXPECT_TRUE(feedback.toasts.empty());
            // In the main interface the party id set above is untouched, so the character still
            // counts as being in a party although the room is gone.
            EXPECT_TRUE(character->IsInParty());
        }
        if (std::string(c.scene) == GameController::PartySceneName) {
            ASSERT_NE(PartyViewController::Instance(), nullptr);
            EXPECT_EQ(PartyViewController::Instance()->roomIdText->text(), "---");
        }
        if (std::string(c.scene) == GameController::MainBattleSceneName) {
            ASSERT_NE(BattleController::Instance(), nullptr);
            EXPECT_TRUE(BattleController::Instance()->isBattleEnd);
        }
    }
}

TEST_F(PartyRoomLiveTest, PayloadsOnTheWire) {
    ASSERT_TRUE(Create());
    auto& party = Party();
    // Both sends are awaited in turn, which fixes the order true, false that is compared below.
    roomtest::Await(te, party.SendMessage(MultiplayerMessageType::PlayerReadyStateInLobby, Json(true)));
    roomtest::Await(te, party.SendMessage(MultiplayerMessageType::PlayerReadyStateInLobby, Json(false)));
    party.GetRoomMembers([](std::vector<DomainMultiplayerPlayer>) {});
    party.GetRoomMonsters([](std::vector<DomainMultiplayerMonster>) {});
    party.GetCurrentTurn([](std::string) {});
    party.GetPartyTimer();
    roomtest::Await(te, party.SendMessage(MultiplayerMessageType::GetMonstersState, EmptyMessage{}));
    roomtest::Await(te, party.SendMessage(MultiplayerMessageType::HandlePlay, EmptyMessage{}));
    // The four requests are not awaited, so the test waits for the server's record instead: two
    // ready states, four requests and two awaited empty messages make 8.
    ASSERT_TRUE(ServerHas(party.room->SessionId(), 8));
    EXPECT_EQ(SentOf("PlayerReadyStateInLobby"), (std::vector<Json>{Json(true), Json(false)}));
    for (const char* type : {"HandlePlay", "GetPlayers", "GetMonsters", "GetCurrentTurn", "GetMonstersState", "GetPartyTime"}) {
        const auto sent = SentOf(type);
        ASSERT_EQ(sent.size(), 1u) << type;
        // A message without content must arrive as an empty map, not as null.
        EXPECT_EQ(sent[0], Json::object()) << type;
    }
}

TEST_F(PartyRoomLiveTest, TwoMemberRequestsInARowBothAnswerTheSecond) {
    ASSERT_TRUE(Create());
    int first = 0, second = 0;
    // There is one slot per kind of reply, and a new request replaces the callback in it. Two
    // requests bring two answers, and both go to the second callback: second reaches 2 while first
    // stays 0.
    Party().GetRoomMembers([&](std::vector<DomainMultiplayerPlayer>) { ++first; });
    Party().GetRoomMembers([&](std::vector<DomainMultiplayerPlayer> members) {
        ++second;
        ASSERT_EQ(members.size(), 1u);
        EXPECT_EQ(members[0].characterName, "Aldric");
    });
    ASSERT_TRUE(te.RunUntilReal([&] { return second == 2; }));
    EXPECT_EQ(first, 0);
}

TEST_F(PartyRoomLiveTest, ARequestWhoseOwnerIsGoneIsNotAnswered) {
    ASSERT_TRUE(Create());
    auto* owner = engine::GameObject::Create("asker")->AddComponent<engine::Text>();
    int answered = 0;
    // The component passed as owner ties the callback to its lifetime. Any component would do, and
    // Text is merely a handy one.
    Party().GetRoomMonsters([&](std::vector<DomainMultiplayerMonster>) { ++answered; }, owner);
    engine::Destroy(owner->gameObject());
    te.Step();
    // Pushes a reply by hand once the owner is destroyed, so an answer surely arrives after that
    // point whatever the timing of the server's own reply.
    SendToOwn("GetMonsters", Json::array());
    te.RunUntilReal([] { return false; }, 0.5);
    EXPECT_EQ(answered, 0);
}

TEST_F(PartyRoomLiveTest, SendingWithoutARoomSendsNothingAndWarns) {
    engine::testing::LogCapture log;
    // The send must still complete with a value, leaving one warning and neither an error nor an
    // exception.
    EXPECT_TRUE(roomtest::Await(te, Party().SendMessage(MultiplayerMessageType::HandlePlay, EmptyMessage{}))->value);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(PartyRoomLiveTest, IncomingMessagesReachOnlyTheirScene) {
    ASSERT_TRUE(Create());
    character->partyId = client->PartyRoom()->Id();
    struct Case {
        const char* scene;
        bool lobbyToasts;
    };
    for (const Case c : {Case{GameController::PartySceneName, true}, Case{GameController::MainBattleSceneName, false},
                         Case{GameController::MainInterfaceSceneName, false}}) {
        Load(c.scene);
        feedback.toasts.clear();
        engine::testing::LogCapture log;
        SendToOwn("PlayerJoined", {{"sessionId", "s"}, {"characterName", "Brenna"}});
        SendToOwn("ControlMonster", {{"uniqId", "m1"}, {"currentPlayerName", "Brenna"}});
        // The own character is Aldric, so in battle only m2 is taken as the controlled monster,
        // while the message for Brenna ends in the logged refusal.
        SendToOwn("ControlMonster", {{"uniqId", "m2"}, {"currentPlayerName", "Aldric"}});
        SendToOwn("EndMultiplayerTurn", {{"characterName", "Brenna"}, {"characterId", "c-2"}});
        SendToOwn("GetPartyTime", {{"timeInSeconds", 120}});
        // The end of the batch.
        SendToOwn("PlayerLeaved", {{"sessionId", "s"}, {"characterName", "Brenna"}, {"characterId", "c-2"}});
        const bool battle = std::string(c.scene) == GameController::MainBattleSceneName;
        // The same message is worded differently per scene: the battle names the member and the
        // lobby does not. Messages arrive in order, so once this toast is seen the earlier ones
        // have been handled.
        const std::string last = battle ? "Brenna has left your party." : "Party member has left your party.";
        if (c.lobbyToasts || battle) {
            ASSERT_TRUE(te.RunUntilReal([&] { return Toasted(last); })) << c.scene;
        } else {
            // No toast is due in the main interface, so there is nothing to wait for but time.
            te.RunUntilReal([] { return false; }, 0.5);
        }
        EXPECT_EQ(Toasted("Brenna has joined to party!"), c.lobbyToasts) << c.scene;
        EXPECT_EQ(log.Has("ControlMonsterMessage not valid character id!"), battle) << c.scene;
        EXPECT_EQ(log.Has("ControlMonster: m2"), battle) << c.scene;
        if (battle) {
            auto* turns = MainBattleManager::Instance()->multiplayerTurnBattleManager.get();
            EXPECT_EQ(turns->currentControlMonsterUniqId, "m2");
            EXPECT_FALSE(turns->partyStartingPane->activeSelf());
        }
        if (!c.lobbyToasts && !battle) EXPECT_TRUE(feedback.toasts.empty());
    }
}

TEST_F(PartyRoomLiveTest, APlayerLeavedInBattleWhileInNoPartyDoesNothing) {
    ASSERT_TRUE(Create());
    // Cleared only after the room exists, giving a held room together with a character in no
    // party.
    character->partyId.reset();
    Load(GameController::MainBattleSceneName);
    feedback.toasts.clear();
    SendToOwn("PlayerLeaved", {{"sessionId", "s"}, {"characterName", "Brenna"}, {"characterId", "c-2"}});
    // The answer to a turn question marks the end of what the room sent before it.
    bool answered = false;
    Party().GetCurrentTurn([&](std::string) { answered = true; });
    ASSERT_TRUE(te.RunUntilReal([&] { return answered; }));
    EXPECT_TRUE(feedback.toasts.empty());
}

}  // namespace
}  // namespace game::roomslive
