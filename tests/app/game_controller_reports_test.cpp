/*
 * Tests GameController's error reports, ban check and internet probe with real requests to a
 * server on the loopback interface. While the controller is subscribed, a reportable error or
 * exception in the log becomes a POST to /system/error, and the tests count and compare what the
 * server received. Requests finish asynchronously, so a test first waits for the expected reports,
 * or for the shared HTTP client to have nothing in flight, before it checks that nothing more was
 * sent. BanCheckTest adds the notifications UI and an account to the same setup.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "ui/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/http/http_client.h"
#include "model/player_account.h"
#include "model/player_character.h"
#include "tests/support/api_test_support.h"
#include "tests/support/loopback_server.h"
#include "ui/notifications_controller.h"

namespace {

using game::GameController;
using game::GameSettings;

// Accepts connections into its backlog and never answers them.
class SilentListener {
public:
    // There is no call to accept: the kernel completes the handshake for queued connections by
    // itself, so a client connects and then waits for a reply that never comes. The zeroed address
    // leaves the port at 0, which lets the system pick a free one, and getsockname reads it back.
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        // The port comes back in network byte order and has to be converted before it goes into a
        // URL.
        port_ = ntohs(addr.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class GameControllerReportsTest : public ::testing::Test {
protected:
    // The handlers read reportStatus and banReply when a request arrives, so a test can change the
    // replies while the server is running. The controller is created unsubscribed; tests that want
    // reports call SubscribeToLog themselves.
    void SetUp() override {
        server.Http().Post("/system/error", [this](const httplib::Request&, httplib::Response& res) {
            res.status = reportStatus;
            res.set_content(R"({"success":true,"message":"OK","data":null})", "application/json");
        });
        server.Http().Post("/account/has-ban", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(banReply, "application/json");
        });
        // Also answers the probe's HEAD requests, which cpp-httplib routes to its Get handlers.
        server.Http().Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        server.Http().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Leads to the handler for "/", so a client that follows redirects ends at a 200.
        server.Http().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/");
        });
        server.Start();
        GameSettings::Current().devApiBaseUrl = server.BaseUrl();
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    }
    // Both instances are global and would outlive the test. A character left behind would put its
    // id into the reports of later tests that expect an empty one.
    void TearDown() override {
        game::PlayerCharacter::SetInstance(nullptr);
        game::PlayerAccount::SetInstance(nullptr);
    }

    // Filters out the other paths and keeps the order in which the server received the reports,
    // which need not be the order in which they were logged.
    std::vector<testsupport::ReceivedRequest> Reports() {
        std::vector<testsupport::ReceivedRequest> out;
        for (auto& r : server.Received())
            if (r.path == "/system/error") out.push_back(r);
        return out;
    }
    // Returns as soon as enough reports have arrived, so it cannot prove that no more will come;
    // tests that need this also call WaitForIdle.
    bool WaitForReports(size_t count) {
        return test.RunUntilReal([&] { return Reports().size() >= count; });
    }
    // Returns void because the ASSERT macros can only be used in such functions. The waiter and
    // the flag stay in scope until the task has finished or the wait has given up.
    void RunToEnd(engine::Task<> task) {
        bool done = false;
        auto waiter = Finish(std::move(task), &done);
        ASSERT_TRUE(test.RunUntilReal([&] { return done; }));
    }
    // A static coroutine taking its inputs as parameters, which live in the coroutine frame. The
    // flag belongs to the caller and must outlive the run.
    static engine::Task<> Finish(engine::Task<> task, bool* done) {
        co_await std::move(task);
        *done = true;
    }
    // The client is shared by the whole process, so zero in flight means that no report is still
    // on its way.
    bool WaitForIdle() {
        return test.RunUntilReal([] { return engine::HttpClient::Shared().InFlight() == 0; });
    }

    // Members are destroyed from the bottom up: the log capture goes first, then the server, then
    // the engine, and the settings last.
    nettest::ScopedSettings settings;
    engine::testing::TestEngine test;
    testsupport::LoopbackServer server;
    nettest::LogCapture log;
    GameController* controller = nullptr;
    int reportStatus = 200;  // read by the server thread between requests only
    std::string banReply = R"({"success":true,"data":{"hasBan":false}})";
};

TEST_F(GameControllerReportsTest, OnlyReportableErrorsAndExceptionsAreReported) {
    controller->SubscribeToLog();
    struct Case {
        const char* name;
        engine::LogEntry entry;
        bool reported;
    } cases[] = {
        {"error", {"Error GET x", "", engine::LogType::Error, true}, true},
        {"exception", {"boom", "at Fight()", engine::LogType::Exception, true}, true},
        {"warning", {"careful", "", engine::LogType::Warning, true}, false},
        {"plain", {"hello", "", engine::LogType::Log, true}, false},
        {"assert", {"assumed", "", engine::LogType::Assert, true}, false},
        {"error marked not reportable", {"report failed", "", engine::LogType::Error, false}, false},
    };
    // Puts the texts into the JSON unescaped, so it fits only messages and traces without quotes
    // or backslashes. The character id is empty because no character is set here.
    auto bodyOf = [](const std::string& error, const std::string& stackTrace) {
        return R"({"error":")" + error + R"(","stackTrace":")" + stackTrace + R"(","characterId":""})";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports pile up over the cases, so each case looks only at those past this index. The
        // first two cases send two each; the warning case thus starts at 4 and waits for 5.
        size_t before = Reports().size();
        engine::Log::Write(c.entry);
        // A report starts its request at once; a sentinel error shows whether another went out.
        engine::Log::Error("sentinel");
        // The two reports may reach the server in either order: wait for all that should come.
        ASSERT_TRUE(WaitForReports(before + (c.reported ? 2 : 1)));
        ASSERT_TRUE(WaitForIdle());
        // A multiset ignores the order of arrival but still counts repeats, so a report sent twice
        // would not go unnoticed.
        std::multiset<std::string> sent;
        auto reports = Reports();
        for (size_t i = before; i < reports.size(); ++i) sent.insert(reports[i].body);
        std::multiset<std::string> expected{bodyOf("sentinel", "")};
        if (c.reported) expected.insert(bodyOf(c.entry.message, c.entry.stackTrace));
        EXPECT_EQ(sent, expected);
    }
}

TEST_F(GameControllerReportsTest, ReportNamesThePlayedCharacter) {
    auto character = std::make_shared<game::PlayerCharacter>();
    character->characterId = "c42";
    game::PlayerCharacter::SetInstance(character);
    controller->SubscribeToLog();
    engine::Log::Exception("lost", "at Turn()");
    ASSERT_TRUE(WaitForReports(1));
    // The raw string needs the j delimiter because the trace ends in a bracket followed by a
    // quote, which would close a plain one.
    EXPECT_EQ(Reports()[0].body, R"j({"error":"lost","stackTrace":"at Turn()","characterId":"c42"})j");
}

TEST_F(GameControllerReportsTest, FailingReportIsNotReportedAgain) {
    reportStatus = 500;
    controller->SubscribeToLog();
    engine::Log::Error("first");
    ASSERT_TRUE(WaitForReports(1));
    ASSERT_TRUE(WaitForIdle());
    // The failed report's own line was logged, marked so that it goes nowhere.
    auto errors = log.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(errors[1].message.rfind("Error POST " + server.Url("/system/error"), 0), 0u) << errors[1].message;
    EXPECT_FALSE(errors[1].reportable);
    // Leaves time for a repeated report to go out before the count is checked again.
    test.RunFor(1.0f);
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(GameControllerReportsTest, UnreachableServerMakesOneAttemptOnly) {
    GameSettings::Current().devApiBaseUrl = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());
    controller->SubscribeToLog();
    engine::Log::Error("offline");
    // No server sees this attempt, so the wait watches the log instead: the test's own error plus
    // the failure line make 2.
    ASSERT_TRUE(test.RunUntilReal([&] { return log.Of(engine::LogType::Error).size() == 2; }));
    auto failure = log.Of(engine::LogType::Error)[1];
    EXPECT_EQ(failure.message.rfind("Connection error: ", 0), 0u) << failure.message;
    EXPECT_FALSE(failure.reportable);
    // A report starts its request at once, so an empty client right after the failure line means
    // no second attempt was made.
    EXPECT_EQ(engine::HttpClient::Shared().InFlight(), 0);
}

TEST_F(GameControllerReportsTest, ReportsCarryNoPassword) {
    controller->SubscribeToLog();
    engine::Log::Error(R"(Error POST http://127.0.0.1/account/login: {"login":"hero","password":"hunter2"})");
    ASSERT_TRUE(WaitForReports(1));
    EXPECT_EQ(Reports()[0].body.find("hunter2"), std::string::npos) << Reports()[0].body;
    // The logged JSON is itself a string inside the report's JSON, hence the escaped quotes.
    // Finding the login shows that the password alone is cut out and the rest of the message
    // survives.
    EXPECT_NE(Reports()[0].body.find(R"(\"login\":\"hero\")"), std::string::npos) << Reports()[0].body;
}

TEST_F(GameControllerReportsTest, HandleErrorLogToServerLogsPlainlyAndReportsOnce) {
    // Subscribed on purpose: if the helper's own log line were reported as well, a second report
    // would arrive. It is written as a plain entry, a type the subscription passes over.
    controller->SubscribeToLog();
    GameController::HandleErrorLogToServer("no target", "at Ai()");
    ASSERT_TRUE(WaitForReports(1));
    ASSERT_TRUE(WaitForIdle());
    test.RunFor(0.5f);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].body, R"j({"error":"no target","stackTrace":"at Ai()","characterId":""})j");
    auto plain = log.Of(engine::LogType::Log);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].message, "HandleErrorLogToServer: no target : at Ai()");
}

TEST_F(GameControllerReportsTest, NoReportsOnceUnsubscribedOrDestroyed) {
    controller->SubscribeToLog();
    controller->SubscribeToLog();  // a second subscription would double every report
    engine::Log::Error("once");
    ASSERT_TRUE(WaitForReports(1));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Reports().size(), 1u);

    controller->UnsubscribeFromLog();
    EXPECT_FALSE(controller->IsSubscribedToLog());
    engine::Log::Error("ignored");
    // Can be checked without waiting, since a report would already be in flight when the log call
    // returns.
    EXPECT_EQ(engine::HttpClient::Shared().InFlight(), 0);

    // Subscribed again, so that it is the destruction, not the earlier unsubscribe, that has to
    // end the reports. The controller pointer must not be used after the step below.
    controller->SubscribeToLog();
    engine::Destroy(controller->gameObject());
    test.Step();
    engine::Log::Error("after destruction");
    EXPECT_EQ(engine::HttpClient::Shared().InFlight(), 0);
    EXPECT_EQ(Reports().size(), 1u);
}

class BanCheckTest : public GameControllerReportsTest {
protected:
    // The base setup comes first, as it starts the server and creates the controller. The account
    // is needed because its id is what the ban request carries.
    void SetUp() override {
        GameControllerReportsTest::SetUp();
        notifications = engine::Instantiate(game::NotificationsControllerPrefab, nullptr)
                            ->GetComponent<game::NotificationsController>();
        test.Step();
        auto account = std::make_shared<game::PlayerAccount>();
        account->id = "acc-1";
        game::PlayerAccount::SetInstance(account);
    }
    bool BanPaneShown() { return notifications->banPane->activeSelf(); }
    game::NotificationsController* notifications = nullptr;
};

TEST_F(BanCheckTest, BanPaneOpensOnlyForABannedAccount) {
    // The pane opens only on a clear yes: null data and an unreachable server both count as not
    // banned.
    struct Case {
        const char* name;
        std::string reply;  // empty: the server is unreachable
        bool shown;
    } cases[] = {
        {"banned", R"({"success":true,"data":{"hasBan":true}})", true},
        {"not banned", R"({"success":true,"data":{"hasBan":false}})", false},
        {"no data", R"({"success":true,"data":null})", false},
        {"unreachable", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case opens the pane, and without this reset it would still be open in the ones
        // after it.
        notifications->banPane->SetActive(false);
        banReply = c.reply;
        GameSettings::Current().devApiBaseUrl =
            c.reply.empty() ? "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) : server.BaseUrl();
        RunToEnd(controller->CheckForBan());
        EXPECT_EQ(BanPaneShown(), c.shown);
    }
    auto asked = server.Received();
    ASSERT_FALSE(asked.empty());
    // Index 0 is the request of the first case; the unreachable case never gets to this server.
    EXPECT_EQ(asked[0].body, R"({"accountId":"acc-1"})");
}

TEST_F(BanCheckTest, ProbeUnderTheGlobalLoader) {
    GameSettings::Current().internetProbeUrl = server.Url("/");
    std::optional<bool> result;
    auto waiter = nettest::Collect(controller->CheckInternetConnectionBeforeAction(), &result);
    // Checked before the engine runs any further: the call itself already puts the loader up, and
    // it is down again once the result is there.
    EXPECT_TRUE(notifications->globalLoader->activeSelf());
    ASSERT_TRUE(test.RunUntilReal([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_FALSE(notifications->globalLoader->activeSelf());
}

TEST_F(GameControllerReportsTest, ProbeIsTrueOnlyWhenTheSiteAnswersWithoutAnErrorStatus) {
    // Has to stay open through the loop; once closed, its port would refuse connections and the
    // last case would repeat the one before it.
    SilentListener silent;
    struct Case {
        const char* name;
        std::string url;
        bool connected;
    } cases[] = {
        {"200", server.Url("/"), true},
        {"redirect to a 200", server.Url("/moved"), true},
        {"404", server.Url("/missing"), false},
        {"nothing listening", "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/", false},
        {"no answer within 5 s", silent.Url(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings::Current().internetProbeUrl = c.url;
        std::optional<bool> result;
        auto waiter = nettest::Collect(controller->HasInternetConnection(), &result);
        // The limit of 30 is well above the 5 s of the last case, so it is the probe that gives up
        // and not the wait.
        ASSERT_TRUE(test.RunUntilReal([&] { return result.has_value(); }, 30.0));
        EXPECT_EQ(*result, c.connected);
    }
    auto probes = server.Received();
    ASSERT_FALSE(probes.empty());
    EXPECT_EQ(probes[0].method, "HEAD");
    // A failed probe is an ordinary answer and logs no error, not even for the 404 or the refused
    // connection.
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

}  // namespace
