// The room client against a scripted server: frames the real server never sends, and TLS.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/rooms/room_client.h"
#include "engine/testing/test_engine.h"
#include "tests/engine/rooms/fake_room_server.h"
#include "tests/engine/rooms/room_test_support.h"
#include "tests/engine/rooms/test_room_states.h"

namespace engine {
namespace {

using roomtest::Await;
using roomtest::FakeRoomServer;
using roomtest::Frame;
using roomtest::TestCertificate;

// The process trusts two self-signed certificates, for 127.0.0.1 and for 127.0.0.2, in place of
// the system's store; OpenSSL reads SSL_CERT_FILE when the client's TLS context is first made.
const TestCertificate& TrustedCertificate() {
    // Made once, on first use, so the certificate in the trust file is the very one a test's
    // server presents later. A second call to SelfSigned would make a different key that the file
    // does not vouch for.
    static const TestCertificate cert = TestCertificate::SelfSigned("127.0.0.1");
    return cert;
}
const TestCertificate& TrustedForOtherAddress() {
    static const TestCertificate cert = TestCertificate::SelfSigned("127.0.0.2");
    return cert;
}

// Writes the trust file before the first test runs and deletes it after the last. The process id
// in its name keeps test processes running in parallel from overwriting each other's file.
class TrustStore : public ::testing::Environment {
public:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() / ("rooms_trust_" + std::to_string(::getpid()) + ".pem");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before OpenSSL can read it.
        std::ofstream(path_) << TrustedCertificate().certificatePem << TrustedForOtherAddress().certificatePem;
        ::setenv("SSL_CERT_FILE", path_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(path_); }

private:
    std::filesystem::path path_;
};
// Initialized at namespace scope so that the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it.
const auto* const kTrustStore = ::testing::AddGlobalTestEnvironment(new TrustStore);

// Collects the text of every warning logged during its lifetime. The subscription holds a pointer
// to this object, so the destructor must end it.
class LogWarnings {
public:
    LogWarnings() {
        id_ = Log::Subscribe([this](const LogEntry& e) {
            if (e.type == LogType::Warning) lines.push_back(e.message);
        });
    }
    ~LogWarnings() { Log::Unsubscribe(id_); }
    std::vector<std::string> lines;

private:
    int id_;
};

// A message frame: 13, then the type "echo" and the payload true. Placed after another frame, it
// shows whether the client still handles what follows.
const Frame kEchoTrue = {13, 0xA4, 'e', 'c', 'h', 'o', 0xC3};

TEST(RoomClientScriptedTest, BadFrameClosesTheRoomWithAnErrorAndAWarning) {
    struct Case {
        const char* name;
        // The frame the server sends after the acknowledgement. The truncated state, for example,
        // announces a string of five characters and brings only one.
        Frame bad;
        const char* reason;  // part of the error's message
    };
    const Case cases[] = {
        {"unknown frame code", {99, 1, 2}, "unknown frame code 99"},
        {"empty frame", {}, "empty frame"},
        {"truncated state", {14, 0x80, 0xA5, 'a'}, "undecodable state"},
        {"state of the wrong shape", {14, 0x80, 0x05}, "undecodable state"},
        {"undecodable message payload", {13, 0xA4, 'e', 'c', 'h', 'o', 0xC1}, "undecodable payload"},
        {"message without type", {13, 0xC1}, "bad message type"},
        {"truncated error frame", {11, 0xCD, 0xA2}, "bad error frame"},
        // Codes are whole numbers that an int holds; others are no code at all.
        {"error code past the int range", {11, 0xCB, 0x9C, 0x75, 0x00, 0x88, 0x3C, 0xE4, 0x37, 0x7E, 0xA0}, "bad error frame"},
        {"fractional error code", {11, 0xCB, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40, 0xA0}, "bad error frame"},
        {"not-a-number error code", {11, 0xCA, 0x00, 0x00, 0xC0, 0x7F, 0xA0}, "bad error frame"},
    };
    // Each case needs a new server, because a server plays its script for one client and is then
    // done.
    for (const auto& c : cases) {
        // After the bad frame nothing more is handled: the echo that follows is not delivered.
        FakeRoomServer server({.afterAck = {c.bad, kEchoTrue}});
        testing::TestEngine te;
        LogWarnings warnings;
        RoomClient client(server.Url());
        // The default join frame is good, so the join succeeds and the bad frame meets an open
        // room.
        auto joined = Await(te, client.JoinOrCreate<roomtest::DungeonRoomState>("fake_room"));
        ASSERT_TRUE(joined->value.has_value()) << c.name;
        auto room = *joined->value;
        std::vector<std::pair<int, std::string>> errors;
        std::vector<int> leaves;
        int echoes = 0;
        // Registered after the join, yet no frame is missed: incoming frames wait until the joiner
        // has had its chance to add handlers.
        room->AddErrorListener([&](int code, const std::string& message) { errors.emplace_back(code, message); });
        room->AddLeaveListener([&](int code) { leaves.push_back(code); });
        room->OnMessage("echo", [&](const json::Json&) { ++echoes; });

        // Leaving is the last thing to happen, so once it is seen the other counts are final.
        ASSERT_TRUE(te.RunUntilReal([&] { return !leaves.empty(); })) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].first, room_codes::kBadFrame) << c.name;
        EXPECT_NE(errors[0].second.find(c.reason), std::string::npos) << c.name << ": " << errors[0].second;
        // The same code reaches both the error and the leave listeners, each exactly once.
        EXPECT_EQ(leaves, std::vector<int>{room_codes::kBadFrame}) << c.name;
        EXPECT_EQ(echoes, 0) << c.name;
        EXPECT_FALSE(room->IsConnectionOpen()) << c.name;
        ASSERT_EQ(warnings.lines.size(), 1u) << c.name;
        EXPECT_NE(warnings.lines[0].find("bad frame"), std::string::npos) << warnings.lines[0];
    }
}

// Unlike a frame that cannot be decoded, a message that is merely nested too deep costs only
// itself: it is dropped with a warning, no error is raised and the connection stays open.
TEST(RoomClientScriptedTest, MessageNestedTooDeepIsDroppedAndTheRoomStays) {
    // A payload of 100,000 nested one-element arrays: a 100 KB frame.
    Frame deep = {13, 0xA4, 'e', 'c', 'h', 'o'};
    deep.insert(deep.end(), 100'000, 0x91);
    deep.push_back(0xC3);
    FakeRoomServer server({.afterAck = {deep, kEchoTrue}});
    testing::TestEngine te;
    LogWarnings warnings;
    RoomClient client(server.Url());
    auto joined = Await(te, client.JoinOrCreate<roomtest::DungeonRoomState>("fake_room"));
    ASSERT_TRUE(joined->value.has_value());
    auto room = *joined->value;
    std::vector<json::Json> echoes;
    int errors = 0;
    room->AddErrorListener([&](int, const std::string&) { ++errors; });
    room->OnMessage("echo", [&](const json::Json& payload) { echoes.push_back(payload); });
    // Frames are handled in order, so when the plain echo arrives the deep one before it has been
    // dealt with.
    ASSERT_TRUE(te.RunUntilReal([&] { return !echoes.empty(); }));
    EXPECT_EQ(echoes, std::vector<json::Json>{json::Json(true)});
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(room->IsConnectionOpen());
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("message \"echo\" dropped: nesting deeper than"), std::string::npos)
        << warnings.lines[0];
    Await(te, room->Leave(false));
}

TEST(RoomClientScriptedTest, FrameOverThePayloadLimitClosesTheRoom) {
    // One byte over 1 MiB: a message type and a string payload.
    Frame big = {13, 0xA4, 'e', 'c', 'h', 'o', 0xDB};
    // The frame has 7 bytes so far and 4 for the length follow, so 1048576 - 7 - 4 + 1 gives
    // 1048566 characters and 1048577 bytes in all.
    const uint32_t length = (1u << 20) - static_cast<uint32_t>(big.size()) - 4 + 1;
    // Writes the length with its highest byte first.
    for (int shift : {24, 16, 8, 0}) big.push_back(static_cast<uint8_t>(length >> shift));
    big.resize(big.size() + length, 'x');
    ASSERT_EQ(big.size(), (1u << 20) + 1);
    FakeRoomServer server({.afterAck = {big, kEchoTrue}});
    testing::TestEngine te;
    RoomClient client(server.Url());
    auto joined = Await(te, client.JoinOrCreate<roomtest::DungeonRoomState>("fake_room"));
    ASSERT_TRUE(joined->value.has_value());
    auto room = *joined->value;
    std::vector<int> leaves;
    int echoes = 0;
    room->AddLeaveListener([&](int code) { leaves.push_back(code); });
    room->OnMessage("echo", [&](const json::Json&) { ++echoes; });
    ASSERT_TRUE(te.RunUntilReal([&] { return !leaves.empty(); }));
    // 1009 is the WebSocket code for a message too big to process. The limit itself is thus 1 MiB,
    // and a single byte more ends the room.
    EXPECT_EQ(leaves, std::vector<int>{1009});
    EXPECT_EQ(echoes, 0);
}

TEST(RoomClientScriptedTest, StateAndMessagesWaitForTheJoinersHandlers) {
    // A full state and a message follow the acknowledgement at once; both reach handlers that
    // were registered after the join completed.
    FakeRoomServer server({.afterAck = {{14, 0x80, 0xA2, 'o', 'k'}, kEchoTrue}});
    testing::TestEngine te;
    RoomClient client(server.Url());
    auto joined = Await(te, client.JoinOrCreate<roomtest::DungeonRoomState>("fake_room"));
    ASSERT_TRUE(joined->value.has_value());
    auto room = *joined->value;
    std::vector<bool> firsts;
    std::vector<json::Json> echoes;
    room->AddStateChangeListener([&](const roomtest::DungeonRoomState&, bool first) { firsts.push_back(first); });
    room->OnMessage("echo", [&](const json::Json& payload) { echoes.push_back(payload); });
    ASSERT_TRUE(te.RunUntilReal([&] { return !echoes.empty(); }));
    EXPECT_TRUE(server.AckReceived());
    // The state frame came before the echo, so its single notification must have happened by now.
    EXPECT_EQ(firsts, std::vector<bool>{true});
    EXPECT_EQ(room->State().test, "ok");
    EXPECT_EQ(echoes[0], json::Json(true));
    Await(te, room->Leave(false));
}

TEST(RoomClientScriptedTest, ErrorFrameInsteadOfTheJoinFailsTheJoin) {
    // As the server answers a seat taken too late.
    Frame error = {11, 0xCD, 0xA2, 0x0F, 0xB9};
    const std::string text = "seat reservation expired.";
    error.insert(error.end(), text.begin(), text.end());
    FakeRoomServer server({.first = error, .afterAck = {}});
    testing::TestEngine te;
    RoomClient client(server.Url());
    auto joined = Await(te, client.JoinOrCreate<roomtest::DungeonRoomState>("fake_room"));
    ASSERT_TRUE(joined->error.has_value());
    EXPECT_EQ(joined->error->Code(), 4002);
    // The fake server also closes with 4002 after such a frame, so only the text proves that the
    // frame itself was read.
    EXPECT_STREQ(joined->error->what(), "seat reservation expired.");
}

// Matchmaking refuses in its reply's body, here under status 200. A code that no int can hold
// becomes 0, while the error text is kept in every case.
TEST(RoomClientScriptedTest, MatchmakingRefusalKeepsOnlyACodeAnIntHolds) {
    struct Case {
        const char* reply;
        int code;
    } cases[] = {
        {R"({"code":4212,"error":"no room"})", 4212},
        {R"({"code":1e300,"error":"no room"})", 0},
        {R"({"code":2.5,"error":"no room"})", 0},
        {R"({"code":-4294967295,"error":"no room"})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // After a refusal the client has no seat to take up, so the script is still waiting for
        // the second connection when the server is destroyed.
        FakeRoomServer server({.matchmaking = c.reply, .afterAck = {}});
        testing::TestEngine te;
        RoomClient client(server.Url());
        auto joined = Await(te, client.JoinOrCreate<roomtest::DungeonRoomState>("fake_room"));
        ASSERT_TRUE(joined->error.has_value());
        EXPECT_EQ(joined->error->Code(), c.code);
        EXPECT_STREQ(joined->error->what(), "no room");
    }
}

TEST(RoomClientScriptedTest, ErrorFrameWithAFloatCodeInsteadOfTheJoinIsABadFrame) {
    FakeRoomServer server({.first = {11, 0xCB, 0x9C, 0x75, 0x00, 0x88, 0x3C, 0xE4, 0x37, 0x7E, 0xA0}, .afterAck = {}});
    testing::TestEngine te;
    RoomClient client(server.Url());
    auto joined = Await(te, client.JoinOrCreate<roomtest::DungeonRoomState>("fake_room"));
    ASSERT_TRUE(joined->error.has_value());
    // The close code 4002 that the fake server sends next must not replace this one.
    EXPECT_EQ(joined->error->Code(), room_codes::kBadFrame);
}

// Covers both halves of verification: the certificate must lead to a trusted one, and it must name
// the address that was dialled.
TEST(RoomClientScriptedTest, SecureRoomsVerifyTheServersCertificate) {
    // Names the right address but is not in the trust file, so the missing trust alone must make
    // the join fail.
    static const TestCertificate untrusted = TestCertificate::SelfSigned("127.0.0.1");
    struct Case {
        const char* name;
        const TestCertificate* cert;
        bool joins;
    };
    const Case cases[] = {
        {"trusted certificate for this address", &TrustedCertificate(), true},
        {"certificate nobody vouches for", &untrusted, false},
        // Trusted, but for 127.0.0.2: only the check of the peer's address refuses it.
        {"trusted certificate for another address", &TrustedForOtherAddress(), false},
    };
    for (const auto& c : cases) {
        FakeRoomServer server({.afterAck = {kEchoTrue}, .tls = c.cert});
        testing::TestEngine te;
        RoomClient client(server.Url());
        auto joined = Await(te, client.JoinOrCreate<roomtest::DungeonRoomState>("fake_room"));
        // A refused handshake must end the join as well, not leave it pending.
        ASSERT_TRUE(joined->done) << c.name;
        if (c.joins) {
            ASSERT_TRUE(joined->value.has_value()) << c.name << ": " << joined->error->what();
            auto room = *joined->value;
            bool echoed = false;
            room->OnMessage("echo", [&](const json::Json&) { echoed = true; });
            EXPECT_TRUE(te.RunUntilReal([&] { return echoed; })) << c.name;
            Await(te, room->Leave(false));
        } else {
            ASSERT_TRUE(joined->error.has_value()) << c.name;
            // OpenSSL's own wording, which tells a rejected certificate from any other connection
            // error.
            EXPECT_NE(std::string(joined->error->what()).find("certificate verify failed"), std::string::npos)
                << c.name << ": " << joined->error->what();
        }
    }
}

}  // namespace
}  // namespace engine
