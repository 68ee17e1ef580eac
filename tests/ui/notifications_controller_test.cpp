/*
 * Drives a real NotificationsController, built from its prefab, through its public calls and
 * checks what the player would see, hear and be able to tap. A message takes a copy from the
 * controller's object pool, fills in its text, colours and icon, plays a sound and posts the same
 * text to the engine's toast feed. Once its time is up the copy goes back to the pool, so many
 * tests look at pool counts as well as at the widgets. The later tests cover the loader and panes
 * that block the screen, which controller is the current one across scene loads, and the tappable
 * top notifications that use a second pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/shell_fixture.h"
#include "ui/notification_top_widget.h"
#include "ui/notification_widget.h"
#include "ui/notifications_controller.h"
#include "ui/object_pool.h"

namespace {

using game::NotificationsController;
using game::NotificationType;
using game::NotificationWidget;
using shell_test::ShellTest;

class NotificationsTest : public ShellTest {
protected:
    // Each test steps the engine once between making the controller and sending it messages, so
    // that the new objects have had a frame.
    NotificationsController* AddController(engine::GameObject* parent = nullptr) {
        return engine::Instantiate(game::NotificationsControllerPrefab, parent)->GetComponent<NotificationsController>();
    }
    // The toasts on screen, oldest handed out first.
    static std::vector<NotificationWidget*> ShownToasts(NotificationsController* c) {
        std::vector<NotificationWidget*> shown;
        // Two filters apply: a reference whose object was destroyed reads as null and is skipped,
        // and activeInHierarchy also drops a copy that is itself active but sits under a hidden
        // parent. The order is that of GetActiveObjects, so back() on the result is the newest
        // toast.
        for (auto& ref : c->objectPool->GetActiveObjects())
            if (auto* o = ref.get(); o && o->activeInHierarchy()) shown.push_back(o->GetComponent<NotificationWidget>());
        return shown;
    }
};

TEST_F(NotificationsTest, TwoCallsShowTwoToastsAtOnceAndPostBothToTheFeed) {
    auto* c = AddController();
    te.Step();
    c->SetNotification("First", NotificationType::Normal);
    c->SetNotification("Second", NotificationType::Warning);

    auto shown = ShownToasts(c);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->label->text(), "First");
    EXPECT_EQ(shown[1]->label->text(), "Second");
    // The feed is separate from the widgets: one SetNotification call must reach both, in the same
    // order and with the matching type.
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].text, "First");
    EXPECT_EQ(toasts[0].type, engine::ToastType::Normal);
    EXPECT_EQ(toasts[1].text, "Second");
    EXPECT_EQ(toasts[1].type, engine::ToastType::Warning);
}

TEST_F(NotificationsTest, EachToastHidesAfterItsOwnTimeAndGoesBackToThePool) {
    auto* c = AddController();
    te.Step();
    c->SetNotification("early", NotificationType::Normal);
    te.RunFor(1.0f);
    c->SetNotification("late", NotificationType::Normal);

    // At this point the first toast is kToastSeconds + 0.1 old, while the second, sent a second
    // later, is kToastSeconds - 0.9 old and must still show. A timer shared by both toasts would
    // break one of the two checks.
    te.RunFor(game::kToastSeconds - 1.0f + 0.1f);  // the first toast's time is up
    auto shown = ShownToasts(c);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->label->text(), "late");

    // The second toast is now kToastSeconds + 0.1 old, so it has gone too.
    te.RunFor(1.0f);
    EXPECT_TRUE(ShownToasts(c).empty());
    // `pool` holds only idle copies and `instantiedObjects` holds every copy made, so both at 10
    // means that all are back and none was added to the first ten.
    EXPECT_EQ(c->objectPool->pool.size(), 10u);  // both copies idle again, none made anew
    EXPECT_EQ(c->objectPool->instantiedObjects.size(), 10u);
}

TEST_F(NotificationsTest, TypeSetsTitleColoursIconAndSoundWhileOnlyTheTextIsTranslated) {
    AddTranslationManager("pl");
    AddSoundManager();
    auto* c = AddController();
    te.Step();
    struct Case {
        NotificationType type;
        const char* title;
        const char* sound;
    };
    for (const Case& k : {Case{NotificationType::Normal, "Info", "ui_notification"},
                          Case{NotificationType::Warning, "Warning", "ui_notification"},
                          Case{NotificationType::Error, "Error", "ui_error"}}) {
        SCOPED_TRACE(k.title);
        // Cleared for each case, so that the clip list below holds just the one sound of this
        // message.
        engine::Audio::ClearPlayed();
        c->SetNotification("Not enough Soul Points!", k.type);
        // No time passes inside the loop, so the toasts of earlier cases are still up; the last
        // one is the toast just sent.
        auto* toast = ShownToasts(c).back();
        EXPECT_EQ(toast->label->text(), "Za mało punktów duszy!");
        EXPECT_EQ(toast->title->text(), k.title);  // the dictionary has "Error" and "Info"; titles stay English
        EXPECT_EQ(PlayedClips(), std::vector<std::string>{k.sound});
        // The expected colour and icon come from the widget's own fields, so restyling the prefab
        // does not break this test, but mixing up the types does.
        const auto& expectedBg = k.type == NotificationType::Normal    ? toast->colorBgNormal
                                 : k.type == NotificationType::Warning ? toast->colorBgWarning
                                                                       : toast->colorBgError;
        const auto& expectedIcon = k.type == NotificationType::Normal    ? toast->iconNormal
                                   : k.type == NotificationType::Warning ? toast->iconWarning
                                                                         : toast->iconError;
        EXPECT_EQ(toast->bg->color(), expectedBg);
        EXPECT_EQ(toast->icon->sprite(), expectedIcon);
    }
    // The feed receives the translated text, not the key that was passed in.
    EXPECT_EQ(Toasts().back().text, "Za mało punktów duszy!");
}

TEST_F(NotificationsTest, UnknownTypeSetsTheTextAndKeepsTheRestOfTheCopysLastUse) {
    auto* c = AddController();
    te.Step();
    c->SetNotification("boom", NotificationType::Error);
    // Returning everything queues the copies in the order they were made, so the copy that showed
    // "boom" is at the front again. Without this the next message would take a different copy, and
    // nothing of the earlier use could be seen.
    c->objectPool->ReturnAllObjects();  // the same copy comes out first again
    // A number that matches no type changes the text only: the title stays "Error" from the last
    // use, and the feed gets the 7 as it is.
    c->SetNotification("odd", static_cast<NotificationType>(7));
    auto* toast = ShownToasts(c).back();
    EXPECT_EQ(toast->label->text(), "odd");
    EXPECT_EQ(toast->title->text(), "Error");
    EXPECT_EQ(Toasts().back().type, static_cast<engine::ToastType>(7));
}

TEST_F(NotificationsTest, ABurstBeyondThePoolGrowsItAndLaterToastsReuseReturnedCopies) {
    auto* c = AddController();
    te.Step();
    // Ten copies are ready, so the last five of these fifteen are made on demand.
    for (int i = 0; i < 15; ++i) c->SetNotification("toast " + std::to_string(i), NotificationType::Normal);
    EXPECT_EQ(ShownToasts(c).size(), 15u);
    EXPECT_EQ(c->objectPool->instantiedObjects.size(), 15u);
    te.RunFor(game::kToastSeconds + 0.1f);
    // All fifteen copies have timed out and are idle, so this second burst is served without
    // making a sixteenth.
    for (int i = 0; i < 15; ++i) c->SetNotification("again", NotificationType::Normal);
    EXPECT_EQ(ShownToasts(c).size(), 15u);
    EXPECT_EQ(c->objectPool->instantiedObjects.size(), 15u);
}

TEST_F(NotificationsTest, TheFirstHideHidesTheLoaderWhichBlocksWhatLiesBeneath) {
    auto* screen = engine::GameObject::Create("screen");
    engine::GameObject::Create("HandlePlay", screen)->AddComponent<engine::Button>();
    auto* c = AddController();
    te.Step();
    // Shows that the button can be reached before the loader is up, so the refused tap further
    // down is the loader's doing.
    ASSERT_TRUE(ui.Tap("HandlePlay"));

    c->ShowGlobalLoader();
    // Shows are not counted: after two of them a single hide is enough to clear the loader.
    c->ShowGlobalLoader();
    EXPECT_TRUE(ui.IsShown("globalLoader"));
    EXPECT_FALSE(ui.Tap("HandlePlay"));
    c->HideGlobalLoader();
    EXPECT_FALSE(ui.IsShown("globalLoader"));
    EXPECT_TRUE(ui.Tap("HandlePlay"));
}

TEST_F(NotificationsTest, OnlyTheConnectionPaneHidesAgainAndEveryPaneBlocks) {
    auto* screen = engine::GameObject::Create("screen");
    engine::GameObject::Create("HandlePlay", screen)->AddComponent<engine::Button>();
    auto* c = AddController();
    te.Step();
    c->ShowInternetConnectionPane();
    EXPECT_FALSE(ui.Tap("HandlePlay"));
    c->HideInternetConnectionPane();
    EXPECT_TRUE(ui.Tap("HandlePlay"));

    // These three are raised together and must all be visible at once; none replaces another.
    c->ShowApiVersionUpdatePane();
    c->ShowMaintenancePane();
    c->ShowBanPane();
    for (const char* pane : {"apiVersionUpdatePane", "maintenancePane", "banPane"}) EXPECT_TRUE(ui.IsShown(pane)) << pane;
    EXPECT_FALSE(ui.Tap("HandlePlay"));
}

TEST_F(NotificationsTest, FirstLivingControllerWinsAndTheNextScenesCopyTakesOverAfterALoad) {
    // The objects are renamed so that the test can tell by name which controller Instance()
    // answers with.
    te.engine().RegisterScene("A", [this] { AddController()->gameObject()->SetName("controllerA"); });
    te.engine().RegisterScene("B", [this] {
        // Two controllers in one scene: the one made first must win, so "controllerB2" never
        // becomes the instance.
        AddController()->gameObject()->SetName("controllerB");
        AddController()->gameObject()->SetName("controllerB2");
    });
    te.engine().LoadScene("A");
    te.Step();
    ASSERT_NE(NotificationsController::Instance(), nullptr);
    EXPECT_EQ(NotificationsController::Instance()->gameObject()->name(), "controllerA");

    te.engine().LoadScene("B");
    te.Step();
    ASSERT_NE(NotificationsController::Instance(), nullptr);
    EXPECT_EQ(NotificationsController::Instance()->gameObject()->name(), "controllerB");
    // Being found is not enough; the new instance must also deliver messages after the load.
    NotificationsController::Instance()->SetNotification("after the load", NotificationType::Normal);
    EXPECT_EQ(Toasts().back().text, "after the load");
}

TEST_F(NotificationsTest, TappingATopNotificationRunsItsActionAndGivesItBackAtOnce) {
    AddSoundManager();
    auto* c = AddController();
    te.Step();
    int taps = 0;
    c->SetTopNotification("Crafting finished", "icon_crafting", [&] { ++taps; });
    // A null action is allowed: tapping this one just gives the copy back.
    c->SetTopNotification("No action", "icon_crafting", nullptr);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"ui_success", "ui_success"}));
    ASSERT_EQ(c->objectPoolTop->GetActiveObjects().size(), 2u);
    // Entry 0 is the copy handed out first, which is the "Crafting finished" one.
    auto* top = c->objectPoolTop->GetActiveObjects()[0]->GetComponent<game::NotificationTopWidget>();
    EXPECT_EQ(top->label->text(), "Crafting finished");
    EXPECT_EQ(top->icon->sprite(), "icon_crafting");

    // Both widgets share one name. The first tap gives its copy back at once, so the second tap
    // lands on the other. Whichever goes first, only one of them has an action, hence taps == 1.
    ASSERT_TRUE(ui.Tap("NotificationTopWidget"));
    ASSERT_TRUE(ui.Tap("NotificationTopWidget"));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(c->objectPoolTop->GetActiveObjects().empty());
    EXPECT_FALSE(ui.IsShown("NotificationTopWidget"));
}

}  // namespace
