#pragma once
// The room handlers against the stand-in server on loopback: a started MultiplayerClient, the
// own character, the toasts shown and what the server's rooms saw (GET /test/rooms).
#include "engine/core/game_object.h"
#include "engine/http/http_client.h"
#include "engine/json/json.h"
#include "engine/testing/test_engine.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/game_settings.h"
#include "social/multiplayer_client.h"
#include "tests/engine/rooms/room_test_support.h"
#include "tests/support/devserver_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::roomslive {

using engine::json::Json;

struct RecordingFeedback : PlayerFeedback {
    std::vector<std::pair<std::string, NotificationType>> toasts;
    void Toast(std::string_view text, NotificationType type) override { toasts.emplace_back(std::string(text), type); }
};

class RoomsLiveTest : public ::testing::Test {
protected:
    explicit RoomsLiveTest(testsupport::DevServer*& server) : server_(server) {}

    void SetUp() override {
        GameSettings::Current().USE_PROD_API = false;
        GameSettings::Current().devRoomsEndpoint = server_->RoomsUrl();
        player_feedback::Install(&feedback);
        character = std::make_shared<PlayerCharacter>();
        character->characterId = "c-own";
        character->characterName = "Aldric";
        character->guild = Guild::Flameborn;
        PlayerCharacter::SetInstance(character);
        client = engine::GameObject::Create("MultiplayerClient")->AddComponent<MultiplayerClient>();
        engine::DontDestroyOnLoad(client->gameObject());
        te.Step();
    }

    void TearDown() override {
        player_feedback::Install(nullptr);
        PlayerCharacter::SetInstance(nullptr);
        GameSettings::Current() = saved_;
    }

    // The server's record of its rooms.
    Json Rooms() { return Http(engine::HttpRequest::Get(server_->BaseUrl() + "/test/rooms")); }
    Json Post(const std::string& route, const Json& body) {
        return Http(engine::HttpRequest::Post(server_->BaseUrl() + route, engine::json::Dump(body)));
    }

    // The messages a session sent, in order.
    std::vector<Json> MessagesOf(const std::string& sessionId) {
        std::vector<Json> out;
        const Json rooms = Rooms();
        for (const auto& m : rooms["messages"])
            if (m["sessionId"] == sessionId) out.push_back(m);
        return out;
    }
    std::vector<Json> JoinsOf(const std::string& sessionId) {
        std::vector<Json> out;
        const Json rooms = Rooms();
        for (const auto& j : rooms["joins"])
            if (j["sessionId"] == sessionId) out.push_back(j);
        return out;
    }
    size_t JoinCount(const std::string& roomName) {
        size_t n = 0;
        const Json rooms = Rooms();
        for (const auto& j : rooms["joins"])
            if (j["roomName"] == roomName) ++n;
        return n;
    }
    // Steps until the server has received `count` messages from the session. (Asking the
    // server steps the engine itself, so this cannot be a RunUntilReal condition.)
    bool ServerHas(const std::string& sessionId, size_t count) {
        for (int i = 0; i < 100; ++i) {
            if (MessagesOf(sessionId).size() >= count) return true;
            te.RunUntilReal([] { return false; }, 0.05);
        }
        return false;
    }

    testsupport::DevServer*& server_;
    GameSettings saved_ = GameSettings::Current();
    engine::testing::TestEngine te;
    RecordingFeedback feedback;
    std::shared_ptr<PlayerCharacter> character;
    MultiplayerClient* client = nullptr;

    // Makes `name` the active scene (the client is kept across the load).
    void EnterScene(const std::string& name) {
        te.engine().RegisterScene(name, [] {});
        te.engine().LoadScene(name);
        te.Step();
        te.Step();
    }

private:
    Json Http(engine::HttpRequest request) {
        auto out = roomtest::Await(te, engine::HttpClient::Shared().SendAsync(std::move(request)));
        if (!out->value || !out->value->completed) {
            ADD_FAILURE() << "no reply from the test hooks";
            return Json::object();
        }
        auto json = engine::json::ParseJson(out->value->body);
        return json ? *json : Json::object();
    }
};

}  // namespace game::roomslive
