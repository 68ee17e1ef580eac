/*
 * Drives the login screen in a test engine by typing and tapping as a player would, against the
 * in-process server, and checks what is shown, sent and remembered. A typical test sets the
 * server's reply, opens the screen, types, taps HandleContinue and then waits with RunUntil or
 * Settle, because replies arrive in real time. Toasts are read from toastCursor onward; the
 * remembered login and password are looked up under curr_login in Settings and curr_pass in
 * SecureStore. The validation rule is also tested directly, without a screen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/account_login_manager.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/platform/app.h"
#include "engine/platform/secure_store.h"
#include "engine/platform/settings.h"
#include "engine/ui/input_field.h"
#include "tests/app/login_test_support.h"
#include "tests/model/log_capture.h"

namespace {

using game::AccountLoginManager;

constexpr const char* kLoginRoute = "POST /account/login";
constexpr const char* kCreateRoute = "POST /account/create";

// Lengths are UTF-16 code units: "ł" is one unit, an emoji two.
TEST(LoginValidation, FirstBrokenRuleWins) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::string tooLong = " must be between 4 and 20 characters long.";
    const std::string spaced = " cannot contain whitespace characters.";
    struct Case {
        std::string input;
        std::optional<std::string> error;
    };
    // Both bounds are inclusive: 4 and 20 pass, 3 and 21 fail. The row of ten letters and six
    // emoji has 16 characters but 10 + 6 * 2 = 22 units, so counting characters would wrongly
    // accept it.
    const Case cases[] = {
        {"", tooLong},
        {"abc", tooLong},
        {"abcd", std::nullopt},
        {std::string(20, 'a'), std::nullopt},
        {std::string(21, 'a'), tooLong},
        {"\xC5\x82\xC3\xB3\xC5\xBA\xC4\x87", std::nullopt},  // 4 letters of 2 bytes each
        {emoji + emoji, std::nullopt},                        // 2 characters, 4 units
        {emoji + "a", tooLong},                               // 3 units
        {std::string(10, 'a') + emoji + emoji + emoji + emoji + emoji + emoji, tooLong},  // 22 units
        {"ab cd", spaced},
        {" abcd", spaced},
        {"abcd\t", spaced},
        {"ab\xC2\xA0" "cd", spaced},
        {"a b", tooLong},  // the length rule comes first
        {std::string(25, ' '), tooLong},
    };
    for (const auto& c : cases) {
        const auto error = AccountLoginManager::ValidateInput(c.input, "Login");
        if (!c.error) {
            EXPECT_FALSE(error) << "'" << c.input << "': " << error.value_or("");
        } else {
            EXPECT_EQ(error, "Login" + *c.error) << "'" << c.input << "'";
        }
    }
    EXPECT_EQ(AccountLoginManager::ValidateInput("abc", "Password"), "Password" + tooLong);
}

class LoginScreenTest : public logintest::ScreenTest {
protected:
    // Runs one frame between building the scene and looking up the manager, so tests start from a
    // screen that has been stepped once.
    AccountLoginManager* Open() {
        game::BuildAccountLoginScene();
        te.Step();
        return engine::Engine::Current()->Find("AccountLoginManager")->GetComponent<AccountLoginManager>();
    }
    // The values are pasted into the JSON unescaped, so they must hold no quotes or backslashes.
    void ReplyLogin(const std::string& id, const std::string& login, const std::string& password) {
        server.Ok(kLoginRoute, R"({"id":")" + id + R"(","login":")" + login + R"(","password":")" + password + R"("})");
    }
    // Reads the settings file from disk rather than through Settings, to see what was really
    // written. A file that cannot be opened gives empty text, so a search that expects no match
    // proves nothing unless another search does match.
    std::string SettingsFileText() const {
        std::ifstream in(te.dataFolder() / engine::Settings::FileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LoginScreenTest, StartsInLoginModeAndSwitchesModes) {
    auto* screen = Open();
    EXPECT_FALSE(screen->isCreateAccount);
    EXPECT_TRUE(ui.IsShown("loginInput"));
    EXPECT_TRUE(ui.IsShown("buttonCreateAccount"));
    EXPECT_FALSE(ui.IsShown("newLoginInput"));
    EXPECT_FALSE(ui.IsShown("buttonLogin"));
    EXPECT_EQ(screen->passwordInput->displayText(), "");

    ASSERT_TRUE(ui.Type("loginInput", "kept"));
    ASSERT_TRUE(ui.Tap("buttonCreateAccount"));
    EXPECT_TRUE(screen->isCreateAccount);
    EXPECT_FALSE(ui.IsShown("loginWrapper"));
    EXPECT_FALSE(ui.IsShown("buttonCreateAccount"));
    EXPECT_TRUE(ui.IsShown("newLoginInput"));
    EXPECT_TRUE(ui.IsShown("newEmailInput"));
    EXPECT_TRUE(ui.IsShown("buttonLogin"));

    // Entering login mode puts remembered values back into the fields. Nothing is stored here, so
    // the text typed before the switch must come through the round trip.
    ASSERT_TRUE(ui.Tap("buttonLogin"));
    EXPECT_FALSE(screen->isCreateAccount);
    EXPECT_EQ(ui.Text("loginInput"), "kept");
}

TEST_F(LoginScreenTest, PasswordsAreMasked) {
    auto* screen = Open();
    ASSERT_TRUE(ui.Type("passwordInput", "secret1"));
    EXPECT_EQ(screen->passwordInput->displayText(), "*******");
    EXPECT_EQ(screen->newPasswordInput->contentType(), engine::InputField::ContentType::Password);
}

// What the player types, what is shown and what is sent: trailing whitespace goes, leading stays,
// and only the first error is shown.
TEST_F(LoginScreenTest, InputIsCheckedBeforeAnythingIsSent) {
    struct Case {
        const char* login;
        const char* password;
        std::optional<std::string> toast;  // none: sent
        const char* sentLogin;
    };
    // The row ab/x breaks a rule in both fields and must name the login alone. sentLogin is null
    // in the rejected rows because it is read just when toast is empty.
    const Case cases[] = {
        {"abc", "secret1", "Login must be between 4 and 20 characters long.", nullptr},
        {"abcdefghijklmnopqrstu", "secret1", "Login must be between 4 and 20 characters long.", nullptr},
        {" abcd", "secret1", "Login cannot contain whitespace characters.", nullptr},
        {"ab cd", "secret1", "Login cannot contain whitespace characters.", nullptr},
        {"abcd", "abc", "Password must be between 4 and 20 characters long.", nullptr},
        {"abcd", "sec ret", "Password cannot contain whitespace characters.", nullptr},
        {"ab", "x", "Login must be between 4 and 20 characters long.", nullptr},
        {"abcd  ", "secret1 \t", std::nullopt, "abcd"},
        {"abcdefghijklmnopqrst", "secret1", std::nullopt, "abcdefghijklmnopqrst"},
    };
    // Refusing the accepted rows too keeps the screen in place for the rows that follow; a
    // successful login would move on to another scene.
    server.Refuse(kLoginRoute, 401, "Invalid login or password.");
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.login) + "/" + c.password);
        toastCursor = engine::ToastFeed::NextSeq();
        const int before = server.Count(kLoginRoute);
        ASSERT_TRUE(ui.Type("loginInput", c.login));
        ASSERT_TRUE(ui.Type("passwordInput", c.password));
        ASSERT_TRUE(ui.Tap("HandleContinue"));
        if (c.toast) {
            EXPECT_EQ(ToastTexts(), std::vector<std::string>{*c.toast});
            ASSERT_EQ(Toasts().size(), 1u);
            EXPECT_EQ(Toasts()[0].type, engine::ToastType::Error);
            EXPECT_FALSE(LoaderShown());
            // A request sent by mistake may reach the server a little later, so pending work is
            // drained before the count is compared. The server counts over the whole test, hence
            // the comparison with before.
            Settle();
            EXPECT_EQ(server.Count(kLoginRoute), before);
        } else {
            EXPECT_TRUE(LoaderShown());
            Settle();
            ASSERT_EQ(server.Count(kLoginRoute), before + 1);
            auto body = engine::json::Json::parse(server.LastBody(kLoginRoute));
            EXPECT_EQ(body["login"], c.sentLogin);
            EXPECT_EQ(body["password"], "secret1");
        }
    }
}

TEST_F(LoginScreenTest, SuccessfulLoginRemembersAndMovesOnUnderTheLoader) {
    // The server's own record of the login and password is what is remembered.
    ReplyLogin("acc-7", "Player1", "pw-from-server");
    // The gate has to be in place before the tap. It keeps the reply back however fast the server
    // is, so half a second can pass with the loader up and no account set.
    server.Hold(kLoginRoute);
    Open();
    game::testing::LogCapture log;
    ASSERT_TRUE(ui.Type("loginInput", "player1"));
    ASSERT_TRUE(ui.Type("passwordInput", "typed-pass"));
    ASSERT_TRUE(ui.Tap("HandleContinue"));
    te.RunFor(0.5f);
    EXPECT_TRUE(LoaderShown());
    EXPECT_FALSE(game::PlayerAccount::Instance());

    server.Release(kLoginRoute);
    ASSERT_TRUE(RunUntil([] { return game::PlayerAccount::Instance() != nullptr; }));
    const auto* account = game::PlayerAccount::Instance();
    EXPECT_EQ(account->id, "acc-7");
    EXPECT_EQ(account->login, "Player1");
    EXPECT_EQ(account->password, "pw-from-server");
    EXPECT_EQ(engine::Settings::GetString("curr_login"), "Player1");
    EXPECT_EQ(engine::SecureStore::Current().Get("curr_pass"), "pw-from-server");
    EXPECT_TRUE(LoaderShown());
    EXPECT_TRUE(ToastTexts().empty());

    // The character list follows 0.3 s later and hides the loader itself.
    te.RunFor(0.25f);
    // After 0.25 s the 0.3 s delay is still running, and 0.1 s more makes 0.35 s, past it. The
    // scene name is empty until then because Open builds the objects directly instead of loading a
    // scene.
    EXPECT_EQ(Scene(), "");
    te.RunFor(0.1f);
    EXPECT_EQ(Scene(), "AccountManagerScene");
    Settle();
    ASSERT_EQ(server.Count("POST /account/has-ban"), 1);
    EXPECT_EQ(engine::json::Json::parse(server.LastBody("POST /account/has-ban"))["accountId"], "acc-7");

    bool logged = false;
    // Both passwords, typed and returned, must stay out of every captured message, so the loop
    // goes through all entries instead of stopping at the success line.
    for (const auto& entry : log.entries) {
        logged |= entry.message == "Login successful";
        EXPECT_EQ(entry.message.find("typed-pass"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("pw-from-server"), std::string::npos) << entry.message;
    }
    EXPECT_TRUE(logged);
    const std::string stored = SettingsFileText();
    // Finding the login proves that the file was read and holds this session's values, which gives
    // the two password searches below their meaning.
    EXPECT_NE(stored.find("Player1"), std::string::npos);
    EXPECT_EQ(stored.find("pw-from-server"), std::string::npos);
    EXPECT_EQ(stored.find("typed-pass"), std::string::npos);
}

TEST_F(LoginScreenTest, BannedAccountSeesTheBanPaneAndStillMovesOn) {
    ReplyLogin("acc-9", "banned1", "secret1");
    server.Ok("POST /account/has-ban", R"({"hasBan":true})");
    Open();
    ASSERT_TRUE(ui.Type("loginInput", "banned1"));
    ASSERT_TRUE(ui.Type("passwordInput", "secret1"));
    ASSERT_TRUE(ui.Tap("HandleContinue"));
    // The controller and its pane may not exist yet at a poll, so both are checked before use. The
    // test does not fix whether the pane or the scene change comes first.
    ASSERT_TRUE(RunUntil([] {
        auto* n = game::NotificationsController::Instance();
        return n && n->banPane && n->banPane->activeSelf();
    }));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "AccountManagerScene"; }));
}

// A refused login and an unreachable server end the same way: the reason as an error toast,
// the loader gone, the inputs as typed, nothing remembered.
TEST_F(LoginScreenTest, FailedLoginShowsWhyAndStays) {
    struct Case {
        const char* name;
        bool reachable;
        std::string toastStart;
    };
    const Case cases[] = {
        {"refused", true, "Invalid login or password."},
        {"unreachable", false, "Connection error: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Refuse(kLoginRoute, 401, "Invalid login or password.");
        if (!c.reachable)
            game::GameSettings::Current().devApiBaseUrl = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());
        // An older remembered login stands ready so that the test can tell untouched from
        // overwritten; no password is stored, so SecureStore must still come up empty.
        engine::Settings::SetString("curr_login", "before");
        toastCursor = engine::ToastFeed::NextSeq();
        Open();
        ASSERT_TRUE(ui.Type("loginInput", "player1"));
        ASSERT_TRUE(ui.Type("passwordInput", "wrong-pass"));
        ASSERT_TRUE(ui.Tap("HandleContinue"));
        ASSERT_TRUE(RunUntil([this] { return !ToastTexts().empty(); }));
        ASSERT_EQ(Toasts().size(), 1u);
        EXPECT_EQ(Toasts()[0].text.rfind(c.toastStart, 0), 0u) << Toasts()[0].text;
        EXPECT_EQ(Toasts()[0].type, engine::ToastType::Error);
        EXPECT_FALSE(LoaderShown());
        EXPECT_EQ(ui.Text("loginInput"), "player1");
        EXPECT_EQ(ui.Text("passwordInput"), "wrong-pass");
        EXPECT_FALSE(game::PlayerAccount::Instance());
        EXPECT_EQ(engine::Settings::GetString("curr_login"), "before");
        EXPECT_FALSE(engine::SecureStore::Current().Get("curr_pass"));
        // One second is well past the 0.3 s after which a successful login changes scene, so a
        // change scheduled by mistake would show here.
        te.RunFor(1.0f);
        EXPECT_EQ(Scene(), "");
        EXPECT_EQ(server.Count("POST /account/has-ban"), 0);
        // Each row builds its own screen: the server address is put back and the old Canvas
        // destroyed, with a frame run afterwards, so that lookups by name in the next row do not
        // find the previous screen's objects.
        game::GameSettings::Current().devApiBaseUrl = server.BaseUrl();
        engine::Destroy(engine::Engine::Current()->Find("Canvas"));
        te.Step();
    }
}

TEST_F(LoginScreenTest, NewAccountIsRememberedAndTheLoginModeFilledIn) {
    // The reply has no password, so the one remembered must be the one typed, unlike after a
    // login, where the server's value is kept.
    server.Ok(kCreateRoute, R"({"id":"acc-1","login":"newbie"})");
    Open();
    ASSERT_TRUE(ui.Tap("buttonCreateAccount"));
    ASSERT_TRUE(ui.Type("newLoginInput", "newbie "));
    ASSERT_TRUE(ui.Type("newPasswordInput", "secret1"));
    ASSERT_TRUE(ui.Type("newEmailInput", ""));
    ASSERT_TRUE(ui.Tap("HandleContinue"));
    EXPECT_TRUE(LoaderShown());
    ASSERT_TRUE(RunUntil([this] { return !ToastTexts().empty(); }));

    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"New account has been created. You can log in now."});
    EXPECT_EQ(Toasts()[0].type, engine::ToastType::Normal);
    EXPECT_FALSE(LoaderShown());
    EXPECT_TRUE(ui.IsShown("loginInput"));
    EXPECT_FALSE(ui.IsShown("newLoginInput"));
    EXPECT_EQ(ui.Text("loginInput"), "newbie");
    EXPECT_EQ(ui.Text("passwordInput"), "secret1");
    EXPECT_EQ(engine::Settings::GetString("curr_login"), "newbie");
    EXPECT_EQ(engine::SecureStore::Current().Get("curr_pass"), "secret1");
    // The email is not checked, and an empty one is sent as empty text.
    auto body = engine::json::Json::parse(server.LastBody(kCreateRoute));
    EXPECT_EQ(body, (engine::json::Json{{"login", "newbie"}, {"password", "secret1"}, {"email", ""}}));
    EXPECT_FALSE(game::PlayerAccount::Instance());
    EXPECT_EQ(server.Count(kLoginRoute), 0);
}

TEST_F(LoginScreenTest, RefusedAccountCreationStaysInCreateMode) {
    server.Refuse(kCreateRoute, 409, "This login is already taken.");
    auto* screen = Open();
    ASSERT_TRUE(ui.Tap("buttonCreateAccount"));
    ASSERT_TRUE(ui.Type("newLoginInput", "taken1"));
    ASSERT_TRUE(ui.Type("newPasswordInput", "secret1"));
    ASSERT_TRUE(ui.Tap("HandleContinue"));
    ASSERT_TRUE(RunUntil([this] { return !ToastTexts().empty(); }));
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"This login is already taken."});
    EXPECT_EQ(Toasts()[0].type, engine::ToastType::Error);
    EXPECT_FALSE(LoaderShown());
    EXPECT_TRUE(screen->isCreateAccount);
    EXPECT_EQ(ui.Text("newLoginInput"), "taken1");
    // The login is remembered once the server has accepted it, so a refusal must leave no key
    // behind, not even an empty one.
    EXPECT_FALSE(engine::Settings::HasKey("curr_login"));
}

TEST_F(LoginScreenTest, CreateModeChecksLoginAndPasswordOnly) {
    Open();
    ASSERT_TRUE(ui.Tap("buttonCreateAccount"));
    ASSERT_TRUE(ui.Type("newLoginInput", "abc"));
    ASSERT_TRUE(ui.Type("newPasswordInput", "x"));
    ASSERT_TRUE(ui.Tap("HandleContinue"));
    // Both fields are too short, yet just the login is reported: checking stops at the first
    // error, as in login mode.
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Login must be between 4 and 20 characters long."});
    Settle();
    EXPECT_EQ(server.Count(kCreateRoute), 0);
}

// Remembered values shorter than 4 characters are not put back; a field keeps what it had.
TEST_F(LoginScreenTest, RememberedValuesFillTheLoginMode) {
    struct Case {
        const char* login;
        std::optional<std::string> password;
        const char* shownLogin;
        const char* shownPassword;
    };
    // A value needs at least 4 characters to be put back: abcd has them, abc does not. An empty
    // login is stored as an empty string, whereas a missing password is removed from the store, so
    // both forms of nothing are covered.
    const Case cases[] = {
        {"abcd", std::string("pass"), "abcd", "pass"},
        {"abc", std::string("pas"), "typed", "typed-pw"},
        {"", std::nullopt, "typed", "typed-pw"},
        {"\xC5\x82\xC3\xB3\xC5\xBA\xC4\x87", std::string("long-password"), "\xC5\x82\xC3\xB3\xC5\xBA\xC4\x87",
         "long-password"},
    };
    auto* screen = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        engine::Settings::SetString("curr_login", c.login);
        if (c.password)
            engine::SecureStore::Current().Set("curr_pass", *c.password);
        else
            engine::SecureStore::Current().Remove("curr_pass");
        screen->loginInput->SetText("typed");
        screen->passwordInput->SetText("typed-pw");
        // Values are put back on entering login mode, so each row leaves for create mode and
        // returns. The texts set just before show whether a field was left alone.
        ASSERT_TRUE(ui.Tap("buttonCreateAccount"));
        ASSERT_TRUE(ui.Tap("buttonLogin"));
        EXPECT_EQ(screen->loginInput->text(), c.shownLogin);
        EXPECT_EQ(screen->passwordInput->text(), c.shownPassword);
    }
}

}  // namespace

namespace {

TEST_F(LoginScreenTest, CommunityButtonOpensTheInviteLink) {
    game::GameSettings::Current().communityInviteUrl = "http://127.0.0.1/invite";
    Open();
    // The list of opened addresses may already hold entries from earlier in the process, so growth
    // by one is checked rather than a total.
    const size_t before = engine::App::OpenedUrls().size();
    ASSERT_TRUE(ui.Tap("HandleOpenDiscord"));
    ASSERT_EQ(engine::App::OpenedUrls().size(), before + 1);
    EXPECT_EQ(engine::App::OpenedUrls().back(), "http://127.0.0.1/invite");
}

}  // namespace
