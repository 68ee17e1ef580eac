// The panes every scene's notifications carry: the connection pane with its way out, and the
// ban pane that stays up over every later scene.
#include "app/account_login_manager.h"
#include "app/account_manager.h"
#include "app/character_create_controller.h"
#include "app/main_interface_controller.h"
#include "tests/app/login_test_support.h"
#include "ui/notifications_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the notification panes from the player's side, by tapping buttons and watching what is
// shown. One test walks through four scenes, first failing and then answering the health check
// behind the retry button. The other two take a banned and an unbanned account into the character
// list and look at the ban pane there. PaneShown reads a pane through the current notifications
// instance, so the same question can be asked after each scene change.
class ScenePanesTest : public logintest::ScreenTest {
protected:
    game::NotificationsController* Notifications() { return game::NotificationsController::Instance(); }
    // Takes a pointer to the member, so one helper serves each pane. A missing controller or an
    // empty reference counts as not shown, which means a false result alone does not prove that
    // the pane exists.
    bool PaneShown(engine::Ref<engine::GameObject> game::NotificationsController::*pane) {
        auto* n = Notifications();
        auto* object = n ? (n->*pane).get() : nullptr;
        return object && object->activeSelf();
    }
};

struct SceneCase {
    const char* name;
    std::function<void()> build;
};

// The name is used three times per scene: to register it, to load it and to check that it has
// become the current one.
std::vector<SceneCase> Scenes() {
    return {
        {"AccountLoginScene", game::BuildAccountLoginScene},
        {"AccountManagerScene", game::BuildAccountManagerScene},
        {"CreateCharacterScene", game::BuildCreateCharacterScene},
        {"MainInterfaceScene", game::BuildMainInterfaceScene},
    };
}

TEST_F(ScenePanesTest, EveryScenesConnectionPaneRetriesAndClosesOnceTheServerAnswers) {
    // The account, the character instance and the empty character list are set once and shared by
    // all the scenes of the loop.
    SignIn("acc-1");
    game::PlayerCharacter::SetInstance(std::make_shared<game::PlayerCharacter>());
    server.Ok("POST /character/characters-list", "[]");
    for (const auto& scene : Scenes()) {
        SCOPED_TRACE(scene.name);
        te.engine().RegisterScene(scene.name, scene.build);
        te.engine().LoadScene(scene.name);
        te.Step();
        te.Step();
        ASSERT_EQ(Scene(), scene.name);

        server.Refuse("GET /system/healthcheck", 503, "down");
        Notifications()->ShowInternetConnectionPane();
        ASSERT_TRUE(ui.Tap("RetryConnection")) << ui.Dump();
        // The loader going away marks the end of the failed check; only then does a pane that is
        // still open mean anything.
        ASSERT_TRUE(RunUntil([this] { return !LoaderShown(); }));
        EXPECT_TRUE(PaneShown(&game::NotificationsController::internetConnectionPane)) << "the server is still gone";

        // The same route now answers, so the second tap on the same pane must succeed.
        server.Ok("GET /system/healthcheck", R"({"isMaintenance":false})");
        ASSERT_TRUE(ui.Tap("RetryConnection"));
        ASSERT_TRUE(RunUntil([this] { return !PaneShown(&game::NotificationsController::internetConnectionPane); }));
        EXPECT_FALSE(LoaderShown());
        EXPECT_TRUE(ui.FindShown("CloseApp") == nullptr) << "closed with its pane";
    }
}

TEST_F(ScenePanesTest, ABannedAccountStaysBehindTheBanPaneInTheCharacterList) {
    const std::string login = R"({"id":"acc-9","login":"banned1","password":"secret1"})";
    // The login itself succeeds; the ban is reported by the separate request below.
    server.Ok("POST /account/login", login);
    server.Ok("POST /account/has-ban", R"({"hasBan":true})");
    server.Ok("POST /character/characters-list", "[]");
    te.engine().RegisterScene("AccountLoginScene", game::BuildAccountLoginScene);
    te.engine().RegisterScene("AccountManagerScene", game::BuildAccountManagerScene);
    te.engine().LoadScene("AccountLoginScene");
    te.Step();
    ASSERT_TRUE(ui.Type("loginInput", "banned1"));
    ASSERT_TRUE(ui.Type("passwordInput", "secret1"));
    ASSERT_TRUE(ui.Tap("HandleContinue"));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "AccountManagerScene"; }));
    // The scene may change before the ban answer has been handled, so the pane is checked only
    // after settling.
    Settle();

    EXPECT_TRUE(PaneShown(&game::NotificationsController::banPane));
    // The tap must fail because the pane covers the button, and the scene check below confirms
    // that nothing was opened.
    EXPECT_FALSE(ui.Tap("HandleCreateNewCharacter")) << "the list lies under the ban pane";
    EXPECT_EQ(Scene(), "AccountManagerScene");
}

TEST_F(ScenePanesTest, NoBanNoPaneInTheNextScene) {
    SignIn("acc-2");
    server.Ok("POST /character/characters-list", "[]");
    // Detach does not wait for the check, so Settle gives it time to finish before the next scene
    // is loaded.
    engine::Detach(controller->CheckForBan());
    Settle();
    te.engine().RegisterScene("AccountManagerScene", game::BuildAccountManagerScene);
    te.engine().LoadScene("AccountManagerScene");
    te.Step();
    EXPECT_FALSE(PaneShown(&game::NotificationsController::banPane));
}

}  // namespace
