/*
 * Builds UI widgets from their prefabs inside a shell fixture, drives them with setters, clicks or
 * simulated taps, and compares the texts, active flags, alphas and callback logs that result. Tile
 * setters are followed by Build() before the outcome is read, and one tile is often rebuilt within
 * a test to show that old state is kept or cleared. The toggle group and the tab strip have
 * fixtures of their own, whose listeners append to a vector, so both the order and the number of
 * callbacks can be checked. Managers for translation, sound and toasts are added just in the tests
 * that depend on them, before the action that needs them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/ui_inventory_item.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "model/player_item.h"
#include "tests/support/shell_fixture.h"
#include "ui/badge_widget.h"
#include "ui/faq_tutorial_button_widget.h"
#include "ui/help_icon_widget.h"
#include "ui/info_title_widget.h"
#include "ui/locked_by_level_widget.h"
#include "ui/notifications_controller.h"
#include "ui/popup_controller.h"
#include "ui/popup_tutorial.h"
#include "ui/stepper_step_widget.h"
#include "ui/stepper_widget.h"
#include "ui/tab_menu_element_widget.h"
#include "ui/tab_menu_widget.h"
#include "ui/toggle_box_widget.h"
#include "ui/toggle_group_widget.h"

namespace {

using shell_test::ShellTest;

class WidgetsTest : public ShellTest {};

// Instantiate takes a callable that receives the parent alone, so the slot count travels in the
// lambda's capture. The result is a plain pointer that tests use but do not delete.
game::InfoTitleWidget* NewTile(int slots = 4) {
    return engine::Instantiate([slots](engine::GameObject* p) { return game::InfoTitleWidgetPrefab(p, slots); })
        ->GetComponent<game::InfoTitleWidget>();
}

// The percentage is current over max: 3 of 4 gives 75%, 1 of 3 gives 33%, and 5 of 4 would be 125%
// but stops at 100%. A maximum of zero hides the bar, so no division result is ever shown for it.
TEST_F(WidgetsTest, TheTileShowsProgressInWholePercentCappedAtAHundred) {
    auto* tile = NewTile();
    struct Case {
        int current, max;
        bool shown;
        const char* text;
        float sliderValue;
    };
    // The engine's slider keeps its value within its bounds, so 5 of 4 shows a full slider at 4.
    for (const Case& c : {Case{3, 4, true, "75%", 3}, Case{5, 4, true, "100%", 4}, Case{1, 3, true, "33%", 1},
                          Case{0, 0, false, "", 0}}) {
        SCOPED_TRACE(c.text);
        // The same tile serves the four cases, so the last one also proves that a bar shown
        // earlier is hidden again.
        tile->SetProgressBar(c.current, c.max);
        tile->Build();
        EXPECT_EQ(tile->progressBarWrapper->activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(tile->progressBarText->text(), c.text);
        EXPECT_EQ(tile->progressBar->minValue(), 0);
        EXPECT_EQ(tile->progressBar->maxValue(), static_cast<float>(c.max));
        EXPECT_EQ(tile->progressBar->value(), c.sliderValue);
    }
    // A tile that has had neither SetProgressBar nor Build must already have its bar hidden.
    EXPECT_EQ(NewTile()->progressBarWrapper->activeSelf(), false);
}

// The length rule is tested at its edge: "x" has one character and stays hidden, "ok" has two and
// appears, and clearing the subtitle hides it again.
TEST_F(WidgetsTest, TheTileShowsTextsWithTwoOrMoreCharactersAndKeepsSettingsBetweenBuilds) {
    AddTranslationManager("pl");
    auto* tile = NewTile();
    // Title and subtitle get the same English text on purpose: with Polish active, only the
    // subtitle may come out translated.
    tile->SetTitle("Not enough Soul Points!").SetSubTitle("Not enough Soul Points!").SetTextInfo("x").SetOpacity(0.5f);
    tile->Build();
    EXPECT_EQ(tile->titleGo->text(), "Not enough Soul Points!");  // titles are shown as given
    EXPECT_EQ(tile->subtitleGo->text(), "Za mało punktów duszy!");
    EXPECT_TRUE(tile->subtitleGo->gameObject()->activeSelf());
    EXPECT_FALSE(tile->textInfo->gameObject()->activeSelf());
    EXPECT_EQ(tile->canvasGroup->alpha(), 0.5f);

    // Just two settings change here. The title and the 0.5 opacity must survive the second Build
    // without being passed again.
    tile->SetTextInfo("ok").SetSubTitle("");
    tile->Build();
    EXPECT_TRUE(tile->textInfo->gameObject()->activeSelf());
    EXPECT_FALSE(tile->subtitleGo->gameObject()->activeSelf());
    EXPECT_EQ(tile->titleGo->text(), "Not enough Soul Points!");  // not set again: kept
    EXPECT_EQ(tile->canvasGroup->alpha(), 0.5f);
}

// Six items go into four slots, so the items with quantities 1 to 4 are shown and the last two are
// left out. Slots are compared by shared pointer, so each must hold the very same item object and
// not an equal one.
TEST_F(WidgetsTest, TheTileFillsItsSlotsWithTheFirstItemsInPreview) {
    auto* tile = NewTile(4);
    std::vector<std::shared_ptr<game::PlayerItem>> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(std::make_shared<game::PlayerItem>());
        items.back()->qty = i + 1;
    }
    tile->SetItemsWrapper(items);
    tile->Build();
    EXPECT_TRUE(tile->itemsWrapper->activeSelf());
    for (int i = 0; i < 4; ++i) {
        auto* slot = tile->UiInventoryItems()[static_cast<size_t>(i)].get();
        EXPECT_TRUE(slot->gameObject()->activeSelf());
        EXPECT_EQ(slot->currentPlayerItem, items[static_cast<size_t>(i)]);
        EXPECT_EQ(slot->currentType, game::UiInventoryButtonType::PreviewOnly);
    }
    // Going from four filled slots to one checks that slots left over from the earlier build are
    // switched off.
    tile->SetItemsWrapper({items[0]});
    tile->Build();
    EXPECT_TRUE(tile->UiInventoryItems()[0]->gameObject()->activeSelf());
    EXPECT_FALSE(tile->UiInventoryItems()[1]->gameObject()->activeSelf());
    // With no items the whole wrapper goes away, not just the slots within it.
    tile->SetItemsWrapper({});
    tile->Build();
    EXPECT_FALSE(tile->itemsWrapper->activeSelf());
}

// The click counts reveal duplicate listeners. Open is clicked once before and once after the
// second Build, giving 2; a listener added again by that Build would make it 3.
TEST_F(WidgetsTest, TheTilesButtonsFollowShowAndHide) {
    auto* tile = NewTile();
    int opened = 0, claimed = 0;
    tile->ShowOpenButton([&] { ++opened; }).ShowClaimButton([&] { ++claimed; }).SetIsCompleted(true);
    tile->Build();
    EXPECT_TRUE(tile->completedPane->activeSelf());
    tile->openButton->Click();
    tile->claimButton->Click();
    tile->Build();  // a second build does not add a second listener
    tile->openButton->Click();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(claimed, 1);

    // Hiding one button must leave the other as it was, although both are refreshed by the same
    // Build.
    tile->HideOpenButton();
    tile->Build();
    EXPECT_FALSE(tile->openButton->gameObject()->activeSelf());
    EXPECT_TRUE(tile->claimButton->gameObject()->activeSelf());
}

// The lock shows while the level is below the required one: 9 from 10 is locked, 10 from 10 is
// already open.
TEST_F(WidgetsTest, TheLevelLockCoversTheElementBelowItsLevelOnly) {
    auto* lock = engine::Instantiate(game::LockedByLevelWidgetPrefab)->GetComponent<game::LockedByLevelWidget>();
    struct Case {
        int level, from;
        bool shown;
    };
    for (const Case& c : {Case{9, 10, true}, Case{10, 10, false}, Case{11, 10, false}, Case{1, 1, false}}) {
        // The level has to be in place before Initialize, which settles whether the lock is shown.
        shell.level = c.level;
        lock->Initialize(c.from);
        EXPECT_EQ(lock->gameObject()->activeSelf(), c.shown) << c.level << " from " << c.from;
        // The text is written in the unlocked cases too, so it is checked regardless of
        // visibility.
        EXPECT_EQ(lock->levelText->text(), "Unlocked from level " + std::to_string(c.from));
    }

    auto* autoLock = engine::Instantiate(game::LockedByLevelWidgetPrefab)->GetComponent<game::LockedByLevelWidget>();
    // Order matters: the automatic setup happens on activation, so the object is switched off,
    // given its settings and the level, and only then switched on. Level 19 is below 20, so it
    // stays visible.
    autoLock->gameObject()->SetActive(false);
    autoLock->autoInit = true;
    autoLock->autoInitLevel = 20;
    shell.level = 19;
    autoLock->gameObject()->SetActive(true);
    EXPECT_TRUE(autoLock->gameObject()->activeSelf());
    EXPECT_EQ(autoLock->levelText->text(), "Unlocked from level 20");
}

// Holds one group for each test. The member initializer runs after the ShellTest base is
// constructed, so the prefab is instantiated on top of the fixture's setup.
class ToggleGroupTest : public ShellTest {
protected:
    game::ToggleGroupWidget* group =
        engine::Instantiate(game::ToggleGroupWidgetPrefab)->GetComponent<game::ToggleGroupWidget>();
    // Names in the order their select callbacks ran; a repeated callback would show up as a
    // repeated name.
    std::vector<std::string> selected;
    // Each callback captures its name by value, because the `names` parameter is gone by the time
    // a box is tapped. It also captures the fixture, which must outlive the group's use of the
    // callbacks.
    std::vector<game::ToggleBoxEntity> Entities(std::vector<std::string> names) {
        std::vector<game::ToggleBoxEntity> list;
        for (auto& n : names) list.push_back({n, n + " below", [this, n] { selected.push_back(n); }});
        return list;
    }
    // A box counts as checked only if its flag, its check image and its uncheck image agree, so a
    // half-updated box reads as false.
    std::vector<bool> Checked() const {
        std::vector<bool> v;
        for (auto& b : group->Widgets()) v.push_back(b->isSelected && b->checkImage->activeSelf() && !b->unCheckImage->activeSelf());
        return v;
    }
};

// Filling the group already selects the first entry and runs its callback, which is why "Ann" is
// logged before any tap.
TEST_F(ToggleGroupTest, OneBoxIsCheckedAtATimeAndEachCheckRunsItsEntitysSelect) {
    group->SetInfo(Entities({"Ann", "Bob", "Cid"}));
    EXPECT_EQ(selected, std::vector<std::string>{"Ann"});
    EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(group->GetSelectedEntity()->textUpper, "Ann");
    EXPECT_FALSE(group->noItemsLabel->activeSelf());

    // The 2 picks the second box of that name, which is Bob, at index 1 in Widgets().
    ASSERT_TRUE(ui.Tap("ToggleBoxWidget", 2));
    EXPECT_EQ(selected, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->GetSelectedEntity()->textUpper, "Bob");
    EXPECT_EQ(group->Widgets()[1]->textBottom->text(), "Bob below");
}

TEST_F(ToggleGroupTest, RefillingRemakesTheBoxesAndAnEmptyListSelectsNothing) {
    group->SetInfo(Entities({"Ann", "Bob"}));
    // This copy of the handle is kept to see the old box die: it tests false once its object is
    // destroyed, which is checked after a step.
    auto oldBox = group->Widgets()[0];
    group->SetInfo({});
    te.Step();
    EXPECT_FALSE(oldBox);
    EXPECT_TRUE(group->Widgets().empty());
    EXPECT_TRUE(group->noItemsLabel->activeSelf());
    EXPECT_FALSE(group->GetSelectedEntity());
    // The empty refill ran no callback, so the log still holds just the entry from the first
    // SetInfo.
    EXPECT_EQ(selected, std::vector<std::string>{"Ann"});
}

// Tests call Make first, since the strip pointer is null until then.
class TabMenuTest : public ShellTest {
protected:
    game::TabMenuWidget* strip = nullptr;
    std::vector<int> called;
    // Builds a three-tab strip and logs the index of each callback that fires. A second call
    // points `strip` at the new one but does not clear `called`, so tests that compare the whole
    // log empty it themselves.
    void Make(bool enableViews, bool callCallbacks) {
        auto* root = engine::Instantiate([=](engine::GameObject* p) {
            return game::TabMenuWidgetPrefab(p, 3, enableViews, callCallbacks);
        });
        strip = root->GetComponent<game::TabMenuWidget>();
        for (int i = 0; i < 3; ++i) strip->callbacks[static_cast<size_t>(i)].AddListener([this, i] { called.push_back(i); });
        te.Step();
    }
    // The selected tab has alpha 1 and the others 0.6, so this vector shows the highlight
    // separately from GetEnabledTabIndex().
    std::vector<float> Alphas() const {
        std::vector<float> a;
        for (auto& t : strip->tabs) a.push_back(t->canvasGroup->alpha());
        return a;
    }
    std::vector<bool> Views() const {
        std::vector<bool> v;
        for (auto& view : strip->views) v.push_back(view->activeSelf());
        return v;
    }
};

TEST_F(TabMenuTest, TappingATabSelectsItShowsItsViewAndCallsItsCallback) {
    AddSoundManager();
    Make(true, true);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 0.6f, 0.6f}));
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));
    // Emptying both logs leaves the tap as the sole source of the callback and the click sound
    // checked below.
    called.clear();
    engine::Audio::ClearPlayed();

    // Tab names count from zero, so "tab2" is the third tab.
    ASSERT_TRUE(ui.Tap("tab2"));
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"ui_click"});
    EXPECT_EQ(strip->GetEnabledTabIndex(), 2);
    EXPECT_EQ(Alphas(), (std::vector<float>{0.6f, 0.6f, 1}));
    EXPECT_EQ(Views(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(called, std::vector<int>{2});
}

// After Reset the highlight and the view may differ: tab 0 is lit while view 1, opened by
// SetTabActive(1), stays on screen.
TEST_F(TabMenuTest, ResetSelectsTheFirstTabWithoutTouchingViewsOrCallbacks) {
    Make(true, true);
    strip->SetTabActive(1);
    called.clear();
    strip->Reset();
    EXPECT_EQ(strip->GetEnabledTabIndex(), 0);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 0.6f, 0.6f}));
    EXPECT_EQ(Views(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(called.empty());
}

TEST_F(TabMenuTest, WithViewsTheStripGoesBackToTheFirstTabWhenShownAgainWithoutItKeepsItsTab) {
    Make(true, false);
    strip->SetTabActive(2);
    // Switching the object off and on stands for leaving the screen and coming back. With views
    // enabled this drops the choice of tab 2 and returns to tab 0.
    strip->gameObject()->SetActive(false);
    strip->gameObject()->SetActive(true);
    EXPECT_EQ(strip->GetEnabledTabIndex(), 0);
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));

    // From here `strip` is a second strip without views, and the same off-and-on round must keep
    // tab 2.
    Make(false, true);
    strip->SetTabActive(2);
    EXPECT_EQ(called.back(), 2);
    strip->gameObject()->SetActive(false);
    strip->gameObject()->SetActive(true);
    EXPECT_EQ(strip->GetEnabledTabIndex(), 2);
    strip->DisableAllTabs();
    EXPECT_EQ(strip->GetEnabledTabIndex(), 0);  // none selected reads as the first
}

// Four marks are built, and the cases cover fewer steps than marks, a current step past the end,
// and more steps than marks.
TEST_F(WidgetsTest, TheStepperMarksCompletedStepsAndTheCurrentOne) {
    auto* stepper = engine::Instantiate([](engine::GameObject* p) { return game::StepperWidgetPrefab(p, 4); })
                        ->GetComponent<game::StepperWidget>();
    // Draws the stepper as text: C is a completed icon, n any other icon, * the current badge, - a
    // hidden mark, | a shown separator and a blank a hidden one.
    auto state = [&] {
        std::string s;
        for (size_t i = 0; i < stepper->stepWidgets.size(); ++i) {
            auto* step = stepper->stepWidgets[i].get();
            if (!step->gameObject()->activeSelf()) {
                s += "-";
            } else {
                s += step->icon->sprite() == step->completeIcon ? "C" : "n";
                if (step->activeBadge->activeSelf()) s += "*";
            }
            // There is one separator fewer than marks, so the last mark has none after it.
            if (i < stepper->separators.size()) s += stepper->separators[i]->activeSelf() ? "|" : " ";
        }
        return s;
    };
    // Three steps, one completed, current index 1: "C|n*|n -". The fourth mark and the separator
    // before it are hidden.
    stepper->SetInfo(3, 1, 1, false);
    EXPECT_EQ(state(), "C|n*|n -");
    // The same numbers with the last argument true lose the star and nothing else.
    stepper->SetInfo(3, 1, 1, true);
    EXPECT_EQ(state(), "C|n|n -");
    stepper->SetInfo(3, 2, 3, false);  // alchemy after embedding: no current mark
    EXPECT_EQ(state(), "C|C|n -");
    stepper->SetInfo(6, 0, 0, false);  // more steps than marks
    EXPECT_EQ(state(), "n*|n|n|n");
}

TEST_F(WidgetsTest, BadgeHelpIconAndTutorialButton) {
    auto* badge = engine::Instantiate(game::BadgeWidgetPrefab)->GetComponent<game::BadgeWidget>();
    badge->SetInfo("3/5", false);
    EXPECT_EQ(badge->text->text(), "3/5");
    EXPECT_FALSE(badge->checkIcon->activeSelf());
    badge->SetInfo("5/5", true);
    EXPECT_TRUE(badge->checkIcon->activeSelf());

    AddTranslationManager("pl");
    // The help icon's tap is answered by a toast, so the controller has to exist before the tap.
    engine::Instantiate(game::NotificationsControllerPrefab);
    auto* hub = engine::GameObject::Create("PopupController")->AddComponent<game::PopupController>();
    // The hub is a bare component here, so the popup is attached by hand before the button that
    // opens it is tapped.
    hub->popupTutorial = game::PopupTutorialPrefab(hub->gameObject(), "popupTutorial", "Tutorial")->GetComponent<game::PopupTutorial>();
    engine::Instantiate([](engine::GameObject* p) { return game::HelpIconWidgetPrefab(p, "Not enough Soul Points!"); });
    engine::Instantiate(game::FaqTutorialButtonWidgetPrefab);
    te.Step();
    ASSERT_TRUE(ui.Tap("OnTap"));
    ASSERT_EQ(Toasts().size(), 1u);
    // The icon was given English text; the toast must carry its Polish translation.
    EXPECT_EQ(Toasts()[0].text, "Za mało punktów duszy!");
    EXPECT_EQ(Toasts()[0].type, engine::ToastType::Normal);
    ASSERT_TRUE(ui.Tap("OpenDiscord"));
    EXPECT_TRUE(ui.IsShown("popupTutorial"));
}

}  // namespace
