// The party lobby on the test engine, its rooms on the stand-in server and its posts on the
// recording game server: creating with a party shard, joining by id, the member and monster
// rows, the ready toggle, the start check, entering the battle, invites and leaving.
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "economy/embed_item_widget.h"
#include "engine/testing/log_capture.h"
#include "model/monster_database.h"
#include "social/current_party_widget.h"
#include "social/empty_message.h"
#include "social/party_encounter_enemy_widget.h"
#include "social/party_member_widget.h"
#include "social/party_view_controller.h"
#include "tests/engine/rooms/room_test_support.h"
#include "tests/social/chat_fixture.h"
#include "tests/social/scripted_random.h"
#include "tests/support/devserver_fixture.h"
#include "ui/game_controller.h"
#include "ui/notifications_controller.h"
#include "ui/server_time_countdown_timer_widget.h"
#include "engine/http/http_client.h"
#include "world/swipe_world_database.h"

#include <gtest/gtest.h>

#include <regex>

namespace game {
namespace {

using engine::json::Json;
using social_test::ScriptedRandom;

// Serves both as the item id of the shard and as the key of its monster script, which have to
// agree for a draw to find the script.
constexpr int kShard = 11101;

// Shared by the whole suite and null outside it. Its record can still hold rooms and messages from
// earlier tests, which is why tests compare with a count taken beforehand or filter by session.
testsupport::DevServer* lobbyServer = nullptr;

// Join options for a player other than the fixture's own. An exp of 0 is shown as level 1 in the
// member rows. The id must not be empty, because the room server refuses such a member.
engine::RoomOptions Member(const std::string& id, const std::string& name, const std::string& prof) {
    return {{"characterId", id}, {"characterName", name}, {"exp", 0}, {"partyId", ""}, {"prof", prof},
            {"hairIndex", 0}, {"hairColorIndex", 0}, {"guild", "None"}, {"playerInventory", nullptr}};
}

class PartyLobbyTest : public game::testing::PlayerTest {
protected:
    static void SetUpTestSuite() { lobbyServer = new testsupport::DevServer(); }
    static void TearDownTestSuite() {
        delete lobbyServer;
        lobbyServer = nullptr;
    }

    PartyLobbyTest() {
        // Has to be set before the client starts in the step at the end of this constructor, as
        // the endpoint is read once at that point.
        GameSettings::Current().devRoomsEndpoint = lobbyServer->RoomsUrl();
        auto shard = game::testing::MakeItem(kShard, "elemental party shard", 10);
        shard->stackable = true;
        database.items.push_back(shard);
        database.partyShardItemScripts.clear();
        // The chances of 100 and 0 make the random draw predictable: Cyclops is in the party and
        // Imp is not.
        database.partyShardItemScripts.push_back({kShard, {{"Cyclops", 100, true}, {"Imp", 0, false}}});
        character->characterName = "Aldric";
        character->currentHp = 100;
        bag().weaponEqItem = Stack(game::testing::items::kSword);

        // The toasts outlive the lobby's scene loads.
        if (auto* notifications = NotificationsController::Instance()) engine::DontDestroyOnLoad(notifications->gameObject());
        // The client and the controllers hang below this one object, so keeping it alive across
        // scene loads keeps them too.
        auto* managers = engine::GameObject::Create("Managers");
        client = engine::GameObject::Create("MultiplayerClient", managers)->AddComponent<MultiplayerClient>();
        auto chatHandler = std::make_unique<chat_test::RecordingChat>();
        // The client takes ownership of the handler in the next line; this borrowed pointer stays
        // for reading what was sent.
        chat = chatHandler.get();
        client->SetChatRoomHandler(std::move(chatHandler));
        engine::GameObject::Create("GameController", managers)->AddComponent<GameController>();
        engine::GameObject::Create("EncounterManager", managers)->AddComponent<EncounterManager>();
        auto* hubObject = engine::GameObject::Create("PopupController", managers);
        hub = hubObject->AddComponent<PopupController>();
        hub->confirmWidget = PopupConfirmWidgetPrefab(hubObject)->GetComponent<PopupConfirmWidget>();
        // Opening the lobby is a scene load, which would otherwise destroy the client together
        // with the room it holds.
        engine::DontDestroyOnLoad(managers);
        // Just the party scene builds something. The other two are empty and exist so that a
        // change of scene can be recognised by its name.
        test.engine().RegisterScene(GameController::PartySceneName, BuildPartyScene);
        test.engine().RegisterScene(GameController::MainInterfaceSceneName, [] {});
        test.engine().RegisterScene(GameController::MainBattleSceneName, [] {});
        test.Step();
    }

    // The controller is looked up again after the load, because a pointer from an earlier lobby
    // belongs to a scene that is gone. A failed ASSERT returns from this helper alone, so a test
    // that must stop with it wraps the call in ASSERT_NO_FATAL_FAILURE.
    void OpenLobby() {
        test.engine().LoadScene(GameController::PartySceneName);
        test.Step();
        test.Step();
        lobby = PartyViewController::Instance();
        ASSERT_NE(lobby, nullptr);
        Settle();
    }

    // Presses the confirm button after checking that the popup is open and asks the expected
    // question. With the popup closed it returns before pressing, and callers need
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Confirm(const std::string& expected) {
        auto* confirm = hub->confirmWidget.get();
        ASSERT_TRUE(confirm->gameObject()->activeInHierarchy()) << expected;
        EXPECT_EQ(confirm->confirmText->text(), expected);
        confirm->HandleConfirm();
    }

    // Searches the toasts recorded since the last ForgetToasts, so an old toast with the same text
    // would count too.
    bool Toasted(const std::string& text) {
        for (const auto& t : ToastTexts())
            if (t == text) return true;
        return false;
    }
    bool WaitToast(const std::string& text) {
        return test.RunUntilReal([&] { return Toasted(text); });
    }

    PartyRoomHandler& Party() { return client->PartyRoomHandler(); }
    // Asking the server steps the engine itself, so its answers cannot be a RunUntilReal condition.
    bool Eventually(const std::function<bool()>& done) {
        // 100 tries with 0.05 s between them give a condition about five seconds, plus the time
        // its own requests take.
        for (int i = 0; i < 100; ++i) {
            if (done()) return true;
            test.RunUntilReal([] { return false; }, 0.05);
        }
        return false;
    }

    // What the server's rooms saw.
    Json Rooms() {
        auto out = roomtest::Await(test, engine::HttpClient::Shared().SendAsync(
                                             engine::HttpRequest::Get(lobbyServer->BaseUrl() + "/test/rooms")));
        // A failed request and an unreadable body both end as an empty object.
        auto json = out->value ? engine::json::ParseJson(out->value->body) : std::nullopt;
        return json ? *json : Json::object();
    }
    void Post(const std::string& route, const Json& body) {
        roomtest::Await(test, engine::HttpClient::Shared().SendAsync(
                                  engine::HttpRequest::Post(lobbyServer->BaseUrl() + route, engine::json::Dump(body))));
    }
    // Returns the payloads of one message type in the order the server recorded them, limited to
    // this player's current session. Without a room there is no session to match and the list is
    // empty, so it has to be asked before leaving the party.
    std::vector<Json> SentByOwn(const std::string& type) {
        std::vector<Json> out;
        if (!Party().room) return out;
        const Json rooms = Rooms();
        for (const auto& m : rooms["messages"])
            if (m["sessionId"] == Party().room->SessionId() && m["type"] == type) out.push_back(m["payload"]);
        return out;
    }
    std::vector<std::string> PartyIdPosts() {
        std::vector<std::string> out;
        // The "?" marks a body without a partyId, which must not be confused with "", the value
        // posted when a party is left.
        for (const auto& body : BodiesOf("/character/party-id")) out.push_back(body.value("partyId", "?"));
        return out;
    }

    // A party made by another member, which this player then joins.
    std::shared_ptr<engine::Room<schema::PartyRoomState>> OthersParty(engine::RoomClient& other, const std::string& id,
                                                                      const std::string& name, const std::string& prof) {
        // The creator becomes party leader, so the fixture's player joins as an ordinary member.
        // The result is null when the create fails, and callers check it before use.
        auto created = roomtest::Await(test, other.Create<schema::PartyRoomState>("party_room", Member(id, name, prof)));
        return created->value ? *created->value : nullptr;
    }

    // None of these is owned here: the engine owns the components and the client owns the chat
    // handler. OpenLobby replaces lobby on each call.
    MultiplayerClient* client = nullptr;
    chat_test::RecordingChat* chat = nullptr;
    PopupController* hub = nullptr;
    PartyViewController* lobby = nullptr;
};

// The stored party id names a room the server does not have. The lobby tries to return to it on
// opening, and the failure must clear the id on the character as well as on the game server.
TEST_F(PartyLobbyTest, StartingWithThePartyOfAGoneRoomLeavesTheParty) {
    character->partyId = "goneroom1";
    OpenLobby();
    // Exactly one post is expected, with an empty id; a second one would make the lists differ for
    // good.
    ASSERT_TRUE(Eventually([&] { return PartyIdPosts() == std::vector<std::string>{""}; }));
    EXPECT_FALSE(character->IsInParty());
    EXPECT_EQ(lobby->roomIdText->text(), "---");
    EXPECT_TRUE(lobby->createPartyWrapper->activeSelf());
    EXPECT_FALSE(lobby->currentPartyWidget->gameObject()->activeSelf());
    EXPECT_FALSE(lobby->playButton->activeSelf());
}

// Tests both sides of each limit: 4 characters are refused and 5 tried, 20 tried and 21 refused. A
// null refusal marks the ids that must get as far as the server.
TEST_F(PartyLobbyTest, PartyIdsOfFiveToTwentyCharactersAreTried) {
    OpenLobby();
    struct Case {
        std::string id;
        const char* refusal;
    };
    const Case cases[] = {
        {"abcd", "Party id is too short."},
        {std::string(21, 'a'), "Party id is too long."},
        {"abcde", nullptr},
        {std::string(20, 'b'), nullptr},
    };
    for (const auto& c : cases) {
        ForgetToasts();
        const size_t joins = Rooms()["joins"].size();
        lobby->joinPartyInputField->SetText(c.id);
        lobby->HandleJoinToPartyRoom();
        Settle();
        if (c.refusal) {
            EXPECT_EQ(ToastTexts(), std::vector<std::string>{c.refusal}) << c.id;
        } else {
            // Tried: the server has no such room, so its refusal is shown and the party cleared.
            ASSERT_EQ(Toasts().size(), 1u) << c.id;
            EXPECT_EQ(Toasts()[0].second, engine::ToastType::Error) << c.id;
            EXPECT_FALSE(character->IsInParty());
        }
        // Holds for both kinds of case: a refused id sends nothing, and a try at a room that does
        // not exist is not recorded as a join.
        EXPECT_EQ(Rooms()["joins"].size(), joins) << c.id;
    }
}

TEST_F(PartyLobbyTest, CreatingWithoutAShardShakesTheSlot) {
    OpenLobby();
    // Taken before the presses, so the final comparison shows that neither of them sent a message
    // to a room.
    const size_t messages = Rooms()["messages"].size();
    lobby->HandleCreatePartyRoom();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Embed party shard first."});
    EXPECT_FALSE(hub->confirmWidget->gameObject()->activeInHierarchy());
    // A shard picked but no longer in the bag is no shard either.
    lobby->embedItemWidget->SetInfo(Stack(kShard));
    ForgetToasts();
    lobby->HandleCreatePartyRoom();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Embed party shard first."});
    EXPECT_EQ(Party().room, nullptr);
    EXPECT_EQ(Rooms()["messages"].size(), messages);
}

// Follows the order of payment with two shards in the bag: still 2 while the question is open,
// then 1 after the room exists and its monsters were sent. Taking the shard earlier would lose it
// when the create fails.
TEST_F(PartyLobbyTest, CreatingWithAShardPaysItOnlyOnceTheRoomExists) {
    bag().AddToInventory(Stack(kShard, 2));
    OpenLobby();
    lobby->embedItemWidget->SetInfo(Stack(kShard));
    lobby->HandleCreatePartyRoom();
    EXPECT_EQ(bag().GetItemQty(*Stack(kShard)), 2) << "nothing is paid before the confirmation";
    ASSERT_NO_FATAL_FAILURE(Confirm(
        "Are you sure you paid 1x Party Shard and start the party now? Important! Do not leave the party window after "
        "creating it, your Party Shard will not come back!"));
    ASSERT_TRUE(test.RunUntilReal([&] { return Party().room != nullptr; }));
    const std::string id = Party().room->Id();
    // The monsters are registered after the room is made, so the message is awaited before the bag
    // and the posts are checked.
    ASSERT_TRUE(Eventually([&] { return !SentByOwn("RegisterRoomMonsters").empty(); }));
    EXPECT_EQ(bag().GetItemQty(*Stack(kShard)), 1);
    EXPECT_EQ(PartyIdPosts(), std::vector<std::string>{id});
    const Json registered = SentByOwn("RegisterRoomMonsters")[0]["monsters"];
    // The shard's script gives Cyclops a chance of 100 and Imp 0, which leaves exactly one
    // monster.
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0]["monsterName"], "Cyclops");
    EXPECT_EQ(registered[0]["isBoss"], true);
    // The id is 32 lower-case hex digits without dashes. It is random, so its form is checked and
    // not its value.
    EXPECT_TRUE(std::regex_match(registered[0]["uniqId"].get<std::string>(), std::regex("[0-9a-f]{32}")));
    ASSERT_TRUE(test.RunUntilReal([&] { return lobby->roomIdText->text() == id; }, 5));
    EXPECT_EQ(lobby->partyLeaderText->text(), "You are party leader. Start battle when you will be ready.");
    EXPECT_TRUE(lobby->playButton->activeSelf());
    EXPECT_TRUE(lobby->sendInvitesWrapper->activeSelf());
    // The paid shard must leave the slot, otherwise it would look ready to be used again.
    EXPECT_EQ(lobby->embedItemWidget->currentPlayerItem, nullptr);
}

TEST_F(PartyLobbyTest, ARefusedCreateTakesNothing) {
    bag().AddToInventory(Stack(kShard, 1));
    OpenLobby();
    lobby->embedItemWidget->SetInfo(Stack(kShard));
    // The room server refuses a member without a character id.
    character->characterId = "";
    engine::testing::LogCapture log;
    lobby->HandleCreatePartyRoom();
    // The popup's own text is passed back as the expected one, because the wording is already
    // checked in the test above.
    ASSERT_NO_FATAL_FAILURE(Confirm(hub->confirmWidget->confirmText->text()));
    ASSERT_TRUE(test.RunUntilReal([&] { return log.Has("Cannot create room."); }));
    EXPECT_EQ(bag().GetItemQty(*Stack(kShard)), 1);
    EXPECT_NE(lobby->embedItemWidget->currentPlayerItem, nullptr) << "the slot empties after 1000 ms";
    // Runs just past the 1000 ms delay, after which the slot is emptied although the shard itself
    // stays in the bag.
    test.RunFor(1.1);
    Settle();
    EXPECT_EQ(lobby->embedItemWidget->currentPlayerItem, nullptr);
    EXPECT_EQ(lobby->roomIdText->text(), "---");
    EXPECT_TRUE(lobby->createPartyWrapper->activeSelf());
    // No party id may reach the game server for a room that was never made.
    EXPECT_TRUE(PartyIdPosts().empty());
}

// Feeds scripted numbers to the draw to follow its steps: one roll per possible monster, a sort
// key for each that passed, then the size limit. No lobby or server is needed, since the draw is a
// static function that takes its random sources as arguments.
TEST(PartyMonsterDrawTest, PassedRollsShuffledAndCappedBetweenThreeAndSix) {
    PartyShardItemScript script{kShard, {}};
    // Ten entries named M0 to M9 with a chance of 50, so a roll of 0.2 passes and 0.9 fails.
    for (int i = 0; i < 10; ++i) script.possibleMonsters.push_back({"M" + std::to_string(i), 50, i == 0});
    struct Case {
        int passing;
        int drawnCount;
        size_t expected;
    };
    // The limit caps the list but does not fill it: with 2 passed and a limit of 3 the result is
    // 2, while 10 passed are cut to 3 or 6. With none passed the result is empty despite a limit
    // of 6.
    for (const Case c : {Case{0, 6, 0}, Case{2, 3, 2}, Case{10, 3, 3}, Case{10, 6, 6}}) {
        ScriptedRandom roll, generator;
        for (int i = 0; i < 10; ++i) roll.floats.push_back(i < c.passing ? 0.2f : 0.9f);
        // Keys in reverse: the last passed entry comes first.
        for (int i = 0; i < c.passing; ++i) generator.ints.push_back(100 - i);
        // Queued last because the limit is drawn after the keys. It is drawn even when nothing
        // passed.
        generator.ints.push_back(c.drawnCount);
        auto monsters = PartyViewController::DrawPartyMonsters(&script, roll, generator);
        ASSERT_EQ(monsters.size(), c.expected) << c.passing;
        // With two passed, M0 gets key 100 and M1 gets 99; the lower key sorts first, so M1 leads
        // the list.
        if (!monsters.empty()) EXPECT_EQ(monsters[0].monsterName, "M" + std::to_string(c.passing - 1));
        for (const auto& m : monsters) EXPECT_EQ(m.uniqId.size(), 32u);
        // Empty queues show that the draw used every number prepared for it, so a skipped roll or
        // key would be noticed.
        EXPECT_TRUE(roll.floats.empty());
        EXPECT_TRUE(generator.ints.empty());
    }
    // A missing script is no error: the list is empty, one warning is logged, and the random
    // source has nothing queued for it.
    engine::testing::LogCapture log;
    ScriptedRandom none;
    EXPECT_TRUE(PartyViewController::DrawPartyMonsters(nullptr, none, none).empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(PartyLobbyTest, RowsShowMembersThenMonstersWithinTheirRows) {
    engine::RoomClient other(lobbyServer->RoomsUrl());
    auto party = OthersParty(other, "c-2", "Brenna", "Druid");
    ASSERT_TRUE(party);
    std::vector<Json> monsters;
    // Eight monsters for six rows, so the last two have no row to go to and must not break the
    // panel.
    for (int i = 0; i < 8; ++i) monsters.push_back({{"uniqId", "m" + std::to_string(i)}, {"monsterName", i == 0 ? "Cyclops" : "Imp"}, {"isBoss", i == 0}});
    roomtest::Await(test, party->Send("RegisterRoomMonsters", Json{{"monsters", monsters}}));
    // Set before the lobby opens, because opening it is what joins the stored party.
    character->partyId = party->Id();
    OpenLobby();
    auto* panel = lobby->currentPartyWidget.get();
    // Waits for the last monster row and the second member row, since the state arrives from the
    // server some steps after the lobby opens.
    ASSERT_TRUE(test.RunUntilReal([&] { return panel->encounterEnemyWidgets[5]->gameObject()->activeSelf() &&
                                               panel->partyMemberWidgets[1]->gameObject()->activeSelf(); }));
    // Rows follow the order of joining: the creator comes first and the fixture's own player
    // second.
    auto* brenna = panel->partyMemberWidgets[0].get();
    auto* own = panel->partyMemberWidgets[1].get();
    EXPECT_EQ(brenna->profLevelText->text(), "Druid lv. 1");
    EXPECT_EQ(brenna->nameText->text(), "Brenna");
    EXPECT_TRUE(brenna->partyLeaderBadge->activeSelf());
    // The button to change readiness belongs to the player's own row; another member's row shows a
    // badge instead.
    EXPECT_FALSE(brenna->isReadyButton->activeSelf());
    EXPECT_TRUE(brenna->notReadyBadge->activeSelf());
    EXPECT_FALSE(brenna->isReadyBadge->activeSelf());
    EXPECT_EQ(own->nameText->text(), "Aldric");
    EXPECT_FALSE(own->partyLeaderBadge->activeSelf());
    EXPECT_TRUE(own->isReadyButton->activeSelf());
    EXPECT_FALSE(panel->partyMemberWidgets[2]->gameObject()->activeSelf());
    // The number of rows is fixed by the panel, whatever the room sends.
    EXPECT_EQ(panel->encounterEnemyWidgets.size(), 6u);
    auto* boss = panel->encounterEnemyWidgets[0].get();
    EXPECT_TRUE(boss->bossBadge->activeSelf());
    EXPECT_EQ(boss->enemyNameText->text(), "Cyclops") << "a name without template is shown as sent";
    EXPECT_FALSE(panel->encounterEnemyWidgets[1]->bossBadge->activeSelf());
    EXPECT_EQ(lobby->partyLeaderText->text(), "Please wait for party leader to start battle.");
    EXPECT_FALSE(lobby->playButton->activeSelf());
    roomtest::Await(test, party->Leave());
}

// The value sent comes from what the row displays, and the row changes when the server's state
// comes back. Two presses without a step between them therefore both send true, instead of true
// and then false.
TEST_F(PartyLobbyTest, TheToggleSendsTheOppositeOfWhatTheRowShows) {
    engine::RoomClient other(lobbyServer->RoomsUrl());
    auto party = OthersParty(other, "c-2", "Brenna", "Druid");
    ASSERT_TRUE(party);
    character->partyId = party->Id();
    OpenLobby();
    auto* own = lobby->currentPartyWidget->partyMemberWidgets[1].get();
    ASSERT_TRUE(test.RunUntilReal([&] { return own->gameObject()->activeSelf(); }));
    own->HandleToggleIsReady();
    own->HandleToggleIsReady();
    // Both messages have to arrive before the comparison, or a list with one entry could be
    // compared too early.
    ASSERT_TRUE(Eventually([&] { return SentByOwn("PlayerReadyStateInLobby").size() == 2; }));
    EXPECT_EQ(SentByOwn("PlayerReadyStateInLobby"), (std::vector<Json>{Json(true), Json(true)}));
    ASSERT_TRUE(test.RunUntilReal([&] { return own->isReadyBadge->activeSelf(); }));
    EXPECT_TRUE(own->_isReady);
    roomtest::Await(test, party->Leave());
}

// The check has two parts: the own character must be ready, and at least two members must be. In
// dev mode the second part is waived, so one ready player reaches the confirmation. A null outcome
// stands for the popup instead of a refusal.
TEST_F(PartyLobbyTest, TheStartCheck) {
    engine::RoomClient other(lobbyServer->RoomsUrl());
    struct Case {
        bool ownReady;
        bool otherReady;
        bool dev;
        const char* outcome;
    };
    const Case cases[] = {
        {false, true, false, "Mark your character as Ready to party battle first."},
        {true, false, false, "At least two players in Party must be active to start Party battle."},
        {true, false, true, nullptr},
        {true, true, false, nullptr},
    };
    for (const auto& c : cases) {
        // A start that goes through takes the lobby to the battle.
        ASSERT_NO_FATAL_FAILURE(OpenLobby());
        // Makes the room through the handler directly, which avoids the shard and the confirmation
        // of the lobby's own way.
        ASSERT_TRUE(roomtest::Await(test, Party().CreateRoom())->value);
        auto joined = roomtest::Await(test, other.JoinById<schema::PartyRoomState>(Party().room->Id(), Member("c-2", "Brenna", "Druid")));
        ASSERT_TRUE(joined->value);
        auto theirs = *joined->value;
        if (c.ownReady) roomtest::Await(test, Party().SendMessage(MultiplayerMessageType::PlayerReadyStateInLobby, Json(true)));
        if (c.otherReady) roomtest::Await(test, theirs->Send("PlayerReadyStateInLobby", Json(true)));
        GameSettings::Current().IS_DEV = c.dev;
        // The ready broadcasts refresh the member rows, whose request would take the start
        // check's reply slot: let them pass first.
        test.RunUntilReal([] { return false; }, 0.3);
        // Clears toasts from joining, so that what is awaited below comes from this start check.
        ForgetToasts();
        lobby->HandlePlay();
        if (c.outcome) {
            ASSERT_TRUE(WaitToast(c.outcome)) << c.outcome;
            EXPECT_FALSE(hub->confirmWidget->gameObject()->activeInHierarchy());
        } else {
            ASSERT_TRUE(test.RunUntilReal([&] { return hub->confirmWidget->gameObject()->activeInHierarchy(); }));
            EXPECT_EQ(hub->confirmWidget->confirmText->text(),
                      "All your members with Ready status will be teleported to battlefield. Continue?");
            // Hidden without confirming: the battle is not entered, and the next case starts with
            // the popup closed.
            hub->confirmWidget->gameObject()->SetActive(false);
        }
        // Both players leave, so that the next case builds a new room and inherits no ready marks.
        roomtest::Await(test, theirs->Leave());
        roomtest::Await(test, Party().LeaveRoom());
        Settle();
    }
}

// The own player has not marked itself ready, which would normally stop the start. Here the reply
// leaves the own member out, so there is no unready record to object to, and the confirmation
// opens.
TEST_F(PartyLobbyTest, AListWithoutTheOwnMemberPassesTheOwnReadyTest) {
    OpenLobby();
    // Dev mode waives the need for two ready members, as the reply contains just one.
    GameSettings::Current().IS_DEV = true;
    ASSERT_TRUE(roomtest::Await(test, Party().CreateRoom())->value);
    // Must come before the posted reply, because this call is what waits for the list of members.
    lobby->HandlePlay();
    // The members reply names only another, ready member.
    Json members = Json::array({{{"characterId", "c-2"}, {"characterName", "Brenna"}, {"prof", "Druid"}, {"guild", "None"},
                                 {"isReadyInLobby", true}}});
    Post("/test/rooms/send", {{"roomId", Party().room->Id()}, {"sessionId", Party().room->SessionId()},
                              {"type", "GetPlayers"}, {"payload", members}});
    ASSERT_TRUE(test.RunUntilReal([&] { return hub->confirmWidget->gameObject()->activeInHierarchy(); }));
}

// Three members are in the party: this player and Brenna are ready, Cato is not. When the leader
// starts, the encounter must hold Brenna alone as a fellow player, since the own character is left
// out of that list and Cato did not mark himself.
TEST_F(PartyLobbyTest, HandlePlayEntersTheBattleWithTheOtherReadyMembers) {
    engine::RoomClient other(lobbyServer->RoomsUrl());
    auto world = std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>>();
    auto location = std::make_shared<SwipeWorldLocationTemplate>();
    location->locationName = "Old Mine";
    location->worldDungeonTemplate.delayInMinutes = 45;
    world.push_back(location);
    engine::GameObject::Create("world")->AddComponent<SwipeWorldDatabase>(std::move(world));
    // Index 0 points at the single location above, whose name and delay of 45 minutes must turn up
    // in the message that closes the dungeon.
    character->lastLocation = 0;
    auto party = OthersParty(other, "c-2", "Brenna", "Druid");
    ASSERT_TRUE(party);
    roomtest::Await(test, party->Send("RegisterRoomMonsters",
                                      Json{{"monsters", Json::array({{{"uniqId", "m1"}, {"monsterName", "Cyclops"}, {"isBoss", true}}})}}));
    engine::RoomClient third(lobbyServer->RoomsUrl());
    auto idle = roomtest::Await(test, third.JoinById<schema::PartyRoomState>(party->Id(), Member("c-3", "Cato", "Archer")));
    ASSERT_TRUE(idle->value);
    character->partyId = party->Id();
    OpenLobby();
    // Sent after the own player has joined; the Settle that follows lets the marks arrive before
    // the start is given.
    roomtest::Await(test, party->Send("PlayerReadyStateInLobby", Json(true)));
    roomtest::Await(test, Party().SendMessage(MultiplayerMessageType::PlayerReadyStateInLobby, Json(true)));
    Settle();
    // The start comes from the leader's side through the room, so this player enters without
    // pressing anything in the lobby.
    roomtest::Await(test, party->Send("HandlePlay", Json::object()));
    auto* encounters = EncounterManager::Instance();
    ASSERT_TRUE(test.RunUntilReal([&] { return encounters->currentEncounter != nullptr; }));
    const Encounter& encounter = *encounters->currentEncounter;
    EXPECT_TRUE(encounter.isMultiplayerBattle);
    ASSERT_EQ(encounter.multiplayerPlayers.size(), 1u);
    EXPECT_EQ(encounter.multiplayerPlayers[0]->characterName, "Brenna");
    // The monster keeps the id it was registered with, so that all members can refer to the same
    // one.
    ASSERT_EQ(encounter.multiplayerMonsters.size(), 1u);
    EXPECT_EQ(encounter.multiplayerMonsters[0].uniqId, "m1");
    // The close of the dungeon went to the dungeon room.
    ASSERT_TRUE(Eventually([&] {
        const Json rooms = Rooms();
        for (const auto& m : rooms["messages"])
            if (m["type"] == "close_dungeon") return true;
        return false;
    }));
    // Reads the record again, because the copy used while waiting was local to the condition.
    const Json rooms = Rooms();
    for (const auto& m : rooms["messages"])
        if (m["type"] == "close_dungeon")
            EXPECT_EQ(m["payload"], (Json{{"mapId", "Old Mine"}, {"partyId", party->Id()}, {"delayInMinutes", 45}}));
    roomtest::Await(test, (*idle->value)->Leave());
    roomtest::Await(test, party->Leave());
}

// Goes the whole way round: start the battle from the lobby, leave the battle scene, and open the
// lobby again while the party room is still held by the client.
TEST_F(PartyLobbyTest, AConfirmedStartEntersTheBattleAndTheLobbyReopensOnTheSameParty) {
    engine::RoomClient other(lobbyServer->RoomsUrl());
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(roomtest::Await(test, Party().CreateRoom())->value);
    const std::string id = Party().room->Id();
    // Set by hand because creating the room through the handler skips the lobby steps that store
    // the id.
    character->partyId = id;
    auto joined = roomtest::Await(test, other.JoinById<schema::PartyRoomState>(id, Member("c-2", "Brenna", "Druid")));
    ASSERT_TRUE(joined->value);
    auto theirs = *joined->value;
    roomtest::Await(test, Party().SendMessage(MultiplayerMessageType::PlayerReadyStateInLobby, Json(true)));
    roomtest::Await(test, theirs->Send("PlayerReadyStateInLobby", Json(true)));
    // Gives the ready broadcasts time to pass, for the same reason as in the start check: their
    // member request would take the reply slot.
    test.RunUntilReal([] { return false; }, 0.3);
    lobby->HandlePlay();
    ASSERT_TRUE(test.RunUntilReal([&] { return hub->confirmWidget->gameObject()->activeInHierarchy(); }));
    ASSERT_NO_FATAL_FAILURE(Confirm("All your members with Ready status will be teleported to battlefield. Continue?"));
    ASSERT_TRUE(test.RunUntilReal([&] { return test.engine().ActiveSceneName() == GameController::MainBattleSceneName; }, 10));
    ASSERT_NE(EncounterManager::Instance()->currentEncounter, nullptr);

    // Back from the battle, still in the party: the lobby shows it again from the held room.
    test.engine().LoadScene(GameController::MainInterfaceSceneName);
    test.Step();
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    // The same id shows that the party continues in its room and no new one was made.
    EXPECT_EQ(Party().room->Id(), id);
    auto* panel = lobby->currentPartyWidget.get();
    // This player made the room and has row 0, so Brenna is expected in row 1.
    ASSERT_TRUE(test.RunUntilReal([&] { return panel->partyMemberWidgets[1]->gameObject()->activeSelf(); }));
    EXPECT_EQ(panel->partyMemberWidgets[1]->nameText->text(), "Brenna");
    // The other member's ready mark reaches the rows of the reopened lobby.
    roomtest::Await(test, theirs->Send("PlayerReadyStateInLobby", Json(false)));
    // The rows were built anew with the scene, so a change in the room has to reach the new lobby
    // and not the one that was destroyed.
    ASSERT_TRUE(test.RunUntilReal([&] { return panel->partyMemberWidgets[1]->notReadyBadge->activeSelf(); }));
    roomtest::Await(test, theirs->Leave());
    roomtest::Await(test, Party().LeaveRoom());
    Settle();
}

// The leader can start while a member is not ready. That member is told why, taken out of the
// party and returned to the main interface, and no encounter is created for it.
TEST_F(PartyLobbyTest, AMemberNotReadyAtTheStartLeavesAndGoesBack) {
    engine::RoomClient other(lobbyServer->RoomsUrl());
    auto party = OthersParty(other, "c-2", "Brenna", "Druid");
    ASSERT_TRUE(party);
    character->partyId = party->Id();
    OpenLobby();
    roomtest::Await(test, party->Send("HandlePlay", Json::object()));
    ASSERT_TRUE(WaitToast("You didn't mark yourself as ready in the party lobby. You won't be transported to the battlefield."));
    // Waits for the change of scene first, since the party and the room are checked in the state
    // that follows it.
    ASSERT_TRUE(test.RunUntilReal([&] { return test.engine().ActiveSceneName() == GameController::MainInterfaceSceneName; }, 10));
    EXPECT_FALSE(character->IsInParty());
    EXPECT_EQ(Party().room, nullptr);
    EXPECT_EQ(EncounterManager::Instance()->currentEncounter, nullptr);
    roomtest::Await(test, party->Leave());
}

// An invite is a chat line without text whose data names the party and its monsters. Both buttons
// must send the same data and differ just in the chat type.
TEST_F(PartyLobbyTest, InvitesGoToTheChatWithThePartysMonsters) {
    OpenLobby();
    ASSERT_TRUE(roomtest::Await(test, Party().CreateRoom())->value);
    // The invite has to carry this id, and creating the room through the handler does not go
    // through the lobby's own steps for storing it.
    character->partyId = Party().room->Id();
    roomtest::Await(test, Party().SendMessage(MultiplayerMessageType::RegisterRoomMonsters,
                                              Json{{"monsters", Json::array({{{"uniqId", "m1"}, {"monsterName", "Cyclops"}, {"isBoss", true}}})}}));
    // Plain functions, not pointers to members: GCC's vptr check misreads a `->*` call on a
    // fixture member as an access through the member pointer.
    struct Case {
        void (*press)(PartyViewController&);
        const char* question;
        const char* type;
    };
    const Case cases[] = {
        {[](PartyViewController& l) { l.HandleSendInviteToGlobalChat(); }, "Are you sure to send Party Invite to Global chat?", "Global"},
        {[](PartyViewController& l) { l.HandleSendInviteToGuildChat(); }, "Are you sure to send Party Invite to Guild chat?", "Guild"},
    };
    for (const Case& c : cases) {
        // Emptied per case, so that the single line expected below is the one from this press.
        chat->sent.clear();
        ForgetToasts();
        c.press(*lobby);
        ASSERT_NO_FATAL_FAILURE(Confirm(c.question));
        ASSERT_TRUE(WaitToast("Party invite has been sent!"));
        ASSERT_EQ(chat->sent.size(), 1u);
        const Json line = ToRoomPayload(chat->sent[0]);
        // The registration above gave no isAlive, yet the invite must list the monster as alive.
        const Json golden = {{"from", "Aldric"}, {"to", nullptr}, {"type", c.type}, {"subType", "PartyInvite"},
                             {"content", nullptr}, {"timestamp", 0}, {"guildId", "None"}, {"partyId", nullptr},
                             {"data", {{"partyId", Party().room->Id()}, {"isActive", true},
                                       {"encounter", Json::array({{{"uniqId", "m1"}, {"monsterName", "Cyclops"}, {"isBoss", true}, {"isAlive", true}}})}}}};
        // Compares the expected keys alone; a further key in the line would not fail the test.
        for (const auto& [key, value] : golden.items()) EXPECT_EQ(line[key], value) << key;
    }
}

// First leaves without a party, which gives a toast and no question. Then it goes back while in
// one, which asks first, leaves the room and changes the scene after that.
TEST_F(PartyLobbyTest, LeavingAndGoingBack) {
    OpenLobby();
    lobby->HandleLeaveParty();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"You are not belong to any party."});
    ASSERT_TRUE(roomtest::Await(test, Party().CreateRoom())->value);
    character->partyId = Party().room->Id();
    lobby->HandleBack();
    ASSERT_NO_FATAL_FAILURE(Confirm("You will leave your current party. Continue?"));
    ASSERT_TRUE(WaitToast("You have left your party."));
    ASSERT_TRUE(test.RunUntilReal([&] { return test.engine().ActiveSceneName() == GameController::MainInterfaceSceneName; }, 10));
    EXPECT_EQ(Party().room, nullptr);
    // The id was put on the character by hand, so creating posted nothing and the one post here is
    // the empty id of leaving.
    EXPECT_EQ(PartyIdPosts(), std::vector<std::string>{""});
    // Leaving on purpose also closes the connection, and this must not be reported to the player
    // as a lost one.
    EXPECT_FALSE(Toasted("Disconnected from party room."));
}

TEST_F(PartyLobbyTest, ThePartyTimeIsShownInDaysHoursMinutesSeconds) {
    OpenLobby();
    // 3599 seconds are 59 minutes and 59 seconds, one short of an hour, so the hours must still
    // read 00.
    lobby->SetTimer(3599);
    test.Step();
    const std::string shown = lobby->serverTimeCountdownTimerWidget->countdownText->text();
    // The timer may tick once between setting and reading, so one second less is accepted as well.
    EXPECT_TRUE(shown == "00d:00h:59m:59s" || shown == "00d:00h:59m:58s") << shown;
}

}  // namespace
}  // namespace game
