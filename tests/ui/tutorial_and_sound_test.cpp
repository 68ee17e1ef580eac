/*
 * Covers two separate parts of the interface: tutorial hints that disappear as the character's
 * tutorial step advances, and the manager that plays interface sounds. The hint manager compares
 * the step held by the shell fixture with the step of each hint, at its start and whenever it is
 * asked to. The sound tests read the list of played clips, which grows through the test until it
 * is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/shell_fixture.h"
#include "ui/main_interface_tutorial_manager.h"
#include "ui/notifications_controller.h"
#include "ui/tutorial_component_widget.h"
#include "ui/ui_sound_manager.h"

namespace {

using game::TutorialStep;
using shell_test::ShellTest;

// A hint stays visible while the character is at its step and goes once the character is beyond
// it. At PassedSwipeWorld the first hint is hidden, but the one made for that very step still
// shows.
TEST_F(ShellTest, AHintIsShownUntilTheCharacterHasPassedItsStep) {
    auto* manager = engine::GameObject::Create("tutorialManager")->AddComponent<game::MainInterfaceTutorialManager>();
    std::vector<game::TutorialComponentWidget*> hints;
    for (auto step : {TutorialStep::FirstScreen, TutorialStep::PassedSwipeWorld, TutorialStep::PassedFirstExpedition}) {
        auto* hint = engine::GameObject::Create("hint")->AddComponent<game::TutorialComponentWidget>();
        hint->visibleStep = step;
        manager->tutorialComponentWidgets.emplace_back(hint);
        hints.push_back(hint);
    }
    auto shown = [&] {
        std::vector<bool> v;
        for (auto* h : hints) v.push_back(h->gameObject()->activeSelf());
        return v;
    };
    // The step and the hint list are both set before the first engine step, because the manager
    // applies them when it starts.
    shell.step = TutorialStep::FirstScreen;
    te.Step();  // the manager sets them when it starts
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));

    struct Case {
        TutorialStep step;
        std::vector<bool> shown;
    };
    // The None case comes after a late step on purpose: all three hints must come back, so
    // visibility is worked out afresh in both directions and not only switched off.
    for (const Case& c : {Case{TutorialStep::PassedSwipeWorld, {false, true, true}},
                          Case{TutorialStep::TutorialClassWasDisplayed, {false, false, true}},
                          Case{TutorialStep::PassedFirstExpedition, {false, false, true}},
                          Case{TutorialStep::None, {true, true, true}}}) {
        SCOPED_TRACE(static_cast<int>(c.step));
        shell.step = c.step;
        manager->SetTutorialComponentsVisibility();
        EXPECT_EQ(shown(), c.shown);
    }
}

TEST_F(ShellTest, WithSoundOffNothingPlaysAndTurningItOnMakesTheNextToastAudible) {
    auto* sound = AddSoundManager();
    auto* toasts = engine::Instantiate(game::NotificationsControllerPrefab)->GetComponent<game::NotificationsController>();
    te.Step();
    sound->isSoundEnabled = false;
    // Each play method is called through a member pointer, so a new one has to be added here to be
    // covered. The toast afterwards checks the path where another object asks for the sound.
    for (auto play : {&game::UiSoundManager::PlayButtonClick, &game::UiSoundManager::PlayNotification,
                      &game::UiSoundManager::PlaySuccess, &game::UiSoundManager::PlaySuccessWoosh,
                      &game::UiSoundManager::PlayError, &game::UiSoundManager::PlayPopup,
                      &game::UiSoundManager::PlayClose, &game::UiSoundManager::PlaySwipe, &game::UiSoundManager::PlayEat})
        (sound->*play)();
    toasts->SetNotification("quiet", game::NotificationType::Normal);
    EXPECT_TRUE(PlayedClips().empty());

    // The flag is read when a sound is played, so turning it on works at once for the existing
    // manager.
    sound->isSoundEnabled = true;
    toasts->SetNotification("loud", game::NotificationType::Normal);
    toasts->SetNotification("louder", game::NotificationType::Normal);  // sounds overlap
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"ui_notification", "ui_notification"}));

    // Without this the two notification clips from above would still be in the list. Sound stays
    // on, so the silence below can only come from the unset clip and then from the absent source.
    engine::Audio::ClearPlayed();
    sound->eat = {};
    sound->PlayEat();  // a clip the scene left unset
    sound->audioSource.reset();
    sound->PlayClose();  // no audio source
    EXPECT_TRUE(PlayedClips().empty());
}

TEST_F(ShellTest, TheFirstSoundManagerStaysAcrossLoadsAndALaterCopyDestroysItself) {
    // The scene brings its own manager, as a reloaded scene would. Renaming it lets Find tell it
    // from the first one.
    te.engine().RegisterScene("Next", [this] { AddSoundManager()->gameObject()->SetName("copy"); });
    auto* first = AddSoundManager();
    te.engine().LoadScene("Next");
    te.Step();
    te.Step();
    EXPECT_EQ(game::UiSoundManager::Instance(), first);
    EXPECT_EQ(te.engine().Find("copy"), nullptr);
    // The first manager's object has to survive the scene load as well, not just the pointer
    // returned by Instance.
    EXPECT_NE(te.engine().Find("UiSoundManager"), nullptr);
}

}  // namespace
