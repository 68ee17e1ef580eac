// Accounts, the ban check and error reports against the stand-in server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/http/http_client.h"
#include "model/player_account.h"
#include "net/account_repository.h"
#include "net/handle_error_dto.h"
#include "tests/support/api_test_support.h"
#include "tests/support/devserver_fixture.h"
#include "ui/notifications_controller.h"

namespace {

using game::AccountRepository;
using game::ApiClient;

// The body posted to test/ban. Its member names are the JSON keys that BanSeededAccount in
// e2e_support.h sends to the same path.
struct BanBody {
    std::string accountId;
    bool hasBan = false;
};
BOOST_DESCRIBE_STRUCT(BanBody, (), (accountId, hasBan))

class AccountEndToEnd : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the server is already up here and its address
    // belongs to this test alone.
    void SetUp() override { game::GameSettings::Current().devApiBaseUrl = server.BaseUrl(); }
    // The instance is static and would otherwise carry the ban test's account into the next test.
    void TearDown() override { game::PlayerAccount::SetInstance(nullptr); }

    template <class T>
    T Run(engine::Task<T> task) {
        return nettest::RunTask(test, std::move(task));
    }
    // A Task<> has no value to hand back, so a flag tells when it is over. ASSERT_TRUE needs a
    // function that returns void, and on a timeout it leaves this helper, not the test that called
    // it.
    void Run(engine::Task<> task) {
        bool done = false;
        auto waiter = Finish(std::move(task), &done);
        ASSERT_TRUE(test.RunUntilReal([&] { return done; }));
    }
    // A coroutine keeps its parameters in its own frame, so the task moved in here lives through
    // the co_await. The flag belongs to the caller and must outlive the run.
    static engine::Task<> Finish(engine::Task<> task, bool* done) {
        co_await std::move(task);
        *done = true;
    }

    // Members are destroyed in reverse order: the engine goes first and the server last, so the
    // server is there for as long as the engine can still talk to it.
    testsupport::DevServer server;
    nettest::ScopedSettings settings;
    engine::testing::TestEngine test;
};

TEST_F(AccountEndToEnd, CreateLogInAndRefuseAWrongPassword) {
    AccountRepository accounts;
    auto created = Run(accounts.CreateAccount("wanderer", "correct-horse", ""));
    ASSERT_TRUE(created.success) << created.message.value_or("");

    auto login = Run(accounts.Login("wanderer", "correct-horse"));
    ASSERT_TRUE(login.success) << login.message.value_or("");
    ASSERT_TRUE(login.data);
    EXPECT_FALSE(login.data->id.empty());
    EXPECT_EQ(login.data->login, "wanderer");
    // The server keeps no password to return; it hands back the one the caller sent.
    EXPECT_EQ(login.data->password, "correct-horse");

    auto wrong = Run(accounts.Login("wanderer", "wrong-horse"));
    EXPECT_FALSE(wrong.success);
    EXPECT_EQ(wrong.message, "Invalid login or password.");
    EXPECT_FALSE(wrong.data);

    // The password and the e-mail differ from the first call, so the refusal can rest on the login
    // alone.
    auto again = Run(accounts.CreateAccount("wanderer", "other-pass", "w@example.invalid"));
    EXPECT_FALSE(again.success);
    EXPECT_EQ(again.message, "This login is already taken.");
}

TEST_F(AccountEndToEnd, BanCheckFollowsTheServer) {
    // The temporary repository lives until the end of the full expression, and Run finishes the
    // call within it.
    auto login = Run(AccountRepository().Login("demo", "demo1234"));
    ASSERT_TRUE(login.data);
    auto account = std::make_shared<game::PlayerAccount>();
    account->id = login.data->id;
    game::PlayerAccount::SetInstance(account);

    auto* notifications = engine::Instantiate(game::NotificationsControllerPrefab, nullptr)
                              ->GetComponent<game::NotificationsController>();
    auto* controller = engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
    test.Step();

    // The check before the ban shows that the pane starts closed and stays so; the same controller
    // is asked again after the ban, so the pane's opening comes from the server's answer.
    Run(controller->CheckForBan());
    EXPECT_FALSE(notifications->banPane->activeSelf());

    ASSERT_TRUE(Run(ApiClient().PostAsync<engine::json::Json>("test/ban", BanBody{account->id, true})).success);
    Run(controller->CheckForBan());
    EXPECT_TRUE(notifications->banPane->activeSelf());
}

TEST_F(AccountEndToEnd, LoggedErrorReachesTheServerOnce) {
    auto* controller = engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
    // Subscribe before the exception is logged, since the report is expected to come from that
    // subscription.
    controller->SubscribeToLog();
    engine::Log::Exception("Battle state lost", "at Turn()");

    // The report has been answered once nothing is in flight.
    ASSERT_TRUE(test.RunUntilReal([] { return engine::HttpClient::Shared().InFlight() == 0; }));
    auto reports = Run(ApiClient().GetAsync<std::vector<game::HandleErrorDto>>("test/errors"));
    ASSERT_TRUE(reports.data);
    // Exactly one entry: a report sent twice fails here, as does one that never arrived.
    ASSERT_EQ(reports.data->size(), 1u);
    EXPECT_EQ(reports.data->at(0).error, "Battle state lost");
    EXPECT_EQ(reports.data->at(0).stackTrace, "at Turn()");
    // This test loads no character, so the report is expected with an empty id.
    EXPECT_EQ(reports.data->at(0).characterId, "");
}

}  // namespace
