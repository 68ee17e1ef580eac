/*
 * Tests the widgets that show time or progress: the countdown to an end time, the slider timer,
 * the skill label and the progress circle. The countdown follows the wall clock, which a fake
 * clock replaces, so its tests move that clock by hand and step the engine only to give the widget
 * frames. The slider timer follows engine time instead, so running the engine is enough. The skill
 * label reads class, skills and bonus from the shell, for which a fake knight stands in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/progress_bar.h"
#include "model/base_formulas.h"
#include "tests/support/shell_fixture.h"
#include "ui/progress_slider_circle_widget.h"
#include "ui/server_time_countdown_timer_widget.h"
#include "ui/skill_label_widget.h"
#include "ui/slider_timer_widget.h"

namespace {

using engine::TimeSpan;
using game::ServerTimeCountdownTimerWidget;
using game::ServerTimerTimeFormat;
using shell_test::ShellTest;

class CountdownTest : public ShellTest {
protected:
    // The order of these members matters: the clock must exist before `useClock` installs it and
    // must outlive it, and members are destroyed in reverse order.
    engine::FakeClock clock;
    engine::ScopedClock useClock{clock};
    ServerTimeCountdownTimerWidget* widget =
        engine::Instantiate(game::ServerTimeCountdownTimerWidgetPrefab)->GetComponent<ServerTimeCountdownTimerWidget>();
    // Now() reads the fake clock, so the result is exactly `span` away until a test moves the
    // clock.
    engine::DateTime In(TimeSpan span) const { return engine::DateTime::Now() + span; }
};

TEST_F(CountdownTest, TheLabelShowsWhatIsLeftInEitherFormat) {
    const TimeSpan span = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4);
    struct Case {
        TimeSpan left;
        ServerTimerTimeFormat format;
        const char* shown;
    };
    // Without a days field the hours keep counting: 1 day and 2 hours show as 26h, 5 days as 120h.
    // Part seconds are cut off, so 59.5 shows as 59s. An end in the past shows plain zeros without
    // unit letters.
    for (const Case& c : {Case{span, ServerTimerTimeFormat::DHMS, "01d:02h:03m:04s"},
                          Case{span, ServerTimerTimeFormat::HMS, "26h:03m:04s"},
                          Case{TimeSpan::FromDays(5), ServerTimerTimeFormat::HMS, "120h:00m:00s"},
                          Case{TimeSpan::FromSeconds(59.5), ServerTimerTimeFormat::DHMS, "00d:00h:00m:59s"},
                          Case{TimeSpan::FromSeconds(-30), ServerTimerTimeFormat::HMS, "00:00:00:00"}}) {
        SCOPED_TRACE(c.shown);
        widget->SetInfo(In(c.left), c.format, nullptr);
        te.Step();
        EXPECT_EQ(widget->countdownText->text(), c.shown);
    }
}

TEST_F(CountdownTest, WhatIsLeftIsTheSameInEveryTimeZoneWhateverZoneTheEndWasWrittenIn) {
    // The clock stands at 2025-01-01 00:00:00 UTC; every end below is 01:02:03 later.
    int ended = 0;
    for (const char* zone : {"XXX+5", "YYY-9"}) {  // five hours west of UTC, nine east
        engine::ScopedTimeZone inZone(zone);
        struct Case {
            const char* what;
            engine::DateTime end;
        };
        // The second end is the same moment as the first: 10:02:03 at +09:00 is 01:02:03 UTC. The
        // third is built from the current time rather than parsed.
        for (const Case& c : {Case{"server time in UTC", *engine::DateTime::Parse("2025-01-01T01:02:03Z")},
                              Case{"time with an offset", *engine::DateTime::Parse("2025-01-01T10:02:03+09:00")},
                              Case{"character timer in local time", In(TimeSpan(1, 2, 3))}}) {
            SCOPED_TRACE(std::string(zone) + ", " + c.what);
            widget->SetInfo(c.end, ServerTimerTimeFormat::HMS, [&] { ++ended; });
            te.Step();
            EXPECT_EQ(widget->countdownText->text(), "01h:02m:03s");
            // A zone mix-up of some hours could put the end in the past, which would run the end
            // action.
            EXPECT_EQ(ended, 0);
        }
    }
}

TEST_F(CountdownTest, TheEndActionRunsOnceForEachEndTimeGiven) {
    int ended = 0;
    widget->SetInfo(In(TimeSpan::FromSeconds(2)), ServerTimerTimeFormat::HMS, [&] { ++ended; });
    te.Step();
    // Only this call moves the countdown. If the engine's steps moved the clock too, a little less
    // than one second would be left and the label would show 00s instead of 01s.
    clock.AdvanceSeconds(1);
    te.Step();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(widget->countdownText->text(), "00h:00m:01s");
    clock.AdvanceSeconds(1);
    te.RunFor(1.0f);  // every frame at or past the end
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(widget->countdownText->text(), "00:00:00:00");

    // Each SetInfo arms the action anew, even when the end it gets has already passed, so the
    // count goes to 2.
    widget->SetInfo(In(TimeSpan::FromSeconds(-1)), ServerTimerTimeFormat::HMS, [&] { ++ended; });
    te.RunFor(0.5f);
    EXPECT_EQ(ended, 2);
}

TEST_F(CountdownTest, NothingRunsBeforeAnEndTimeIsGivenOrWhileHidden) {
    int ended = 0;
    te.RunFor(0.2f);
    EXPECT_EQ(widget->countdownText->text(), "");
    widget->gameObject()->SetActive(false);
    // The end is already past, but a hidden widget gets no updates, so the action waits for the
    // first frame after it is shown.
    widget->SetInfo(In(TimeSpan::FromSeconds(-1)), ServerTimerTimeFormat::DHMS, [&] { ++ended; });
    te.RunFor(0.2f);
    EXPECT_EQ(ended, 0);
    widget->gameObject()->SetActive(true);
    te.Step();
    EXPECT_EQ(ended, 1);
}

class SliderTimerTest : public ShellTest {
protected:
    game::SliderTimerWidget* timer =
        engine::Instantiate(game::SliderTimerWidgetPrefab)->GetComponent<game::SliderTimerWidget>();
};

TEST_F(SliderTimerTest, TheSliderRunsDownAndCallsBackOnce) {
    int ended = 0;
    timer->StartTimer(6, [&] { ++ended; });
    EXPECT_TRUE(timer->timerSlider->gameObject()->activeSelf());
    EXPECT_EQ(timer->timerSlider->maxValue(), 6);
    EXPECT_EQ(timer->timerSlider->value(), 6);
    te.RunFor(3.0f);
    // The value drops frame by frame, so half-way through it is only close to 3.
    EXPECT_NEAR(timer->timerSlider->value(), 3, 0.05f);
    EXPECT_EQ(ended, 0);
    te.RunFor(3.1f);
    EXPECT_EQ(ended, 1);
    // The last frame overshoots the end slightly, yet the slider stops at exactly 0.
    EXPECT_EQ(timer->timerSlider->value(), 0);
    EXPECT_FALSE(timer->isRunning);
    te.RunFor(1.0f);
    EXPECT_EQ(ended, 1);
}

TEST_F(SliderTimerTest, CancellingFillsAndHidesTheSliderWithoutCallingBack) {
    int ended = 0;
    timer->StartTimer(6, [&] { ++ended; });
    te.RunFor(2.0f);
    timer->CancelTimer();
    EXPECT_EQ(timer->timerSlider->value(), 6);
    EXPECT_FALSE(timer->timerSlider->gameObject()->activeSelf());
    // Four seconds were left when the timer was cancelled, so six more would have been enough for
    // a surviving timer to call back.
    te.RunFor(6.0f);
    EXPECT_EQ(ended, 0);
}

TEST_F(SliderTimerTest, StartingAgainRestartsWithTheNewDurationAndCallback) {
    std::vector<std::string> ended;
    timer->StartTimer(1, [&] { ended.push_back("first"); });
    te.RunFor(0.5f);
    timer->StartTimer(3, [&] { ended.push_back("second"); });
    // Two seconds after the first start, its one-second timer would be long over; the restart must
    // have dropped it and its callback. The next run brings the second timer to 3.1 of its 3
    // seconds.
    te.RunFor(1.5f);
    EXPECT_TRUE(ended.empty());
    te.RunFor(1.6f);
    EXPECT_EQ(ended, std::vector<std::string>{"second"});
}

TEST_F(SliderTimerTest, WithoutASliderItLogsAndNeverCallsBack) {
    // With no slider, StartTimer logs one message and starts nothing, so the callback is dropped
    // rather than run late.
    timer->timerSlider.reset();
    std::vector<std::string> logged;
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) { logged.push_back(e.message); });
    int ended = 0;
    timer->StartTimer(0.1f, [&] { ++ended; });
    te.RunFor(0.5f);
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(logged, std::vector<std::string>{"Slider not assigned to SliderTimer!"});
    EXPECT_EQ(ended, 0);
}

// Overrides just what the skill label asks for; the tests change `skills` and `bonus` between
// calls to SetInfo.
struct KnightSkills : shell_test::FakeShell {
    Skills skills;
    int bonus = 0;
    game::CharacterProf CharacterClass() const override { return game::CharacterProf::Knight; }
    Skills CharacterSkills() const override { return skills; }
    int SkillEquipmentBonus(game::WeaponType) const override { return bonus; }
};

TEST_F(ShellTest, TheSkillLabelShowsTruncatedProgressAndTheEquipmentBonus) {
    KnightSkills knight;
    game::ShellContext::Set(&knight);
    const int required = game::BaseFormulas{}.GetRequiredSkillPoints(game::WeaponType::Sword, 20, game::CharacterProf::Knight);
    // The case below cuts 0.996 of this to a whole number. From 100 up, the result stays at 99 %:
    // 100 gives 99 hits. A smaller requirement could fall short: 50 gives 49 hits, which is 98 %.
    ASSERT_GE(required, 100);  // 99.6 % of it truncates to 99
    auto* label = engine::Instantiate([](engine::GameObject* p) {
                      return game::SkillLabelWidgetPrefab(p, game::WeaponType::Sword);
                  })->GetComponent<game::SkillLabelWidget>();
    struct Case {
        int hits, bonus;
        const char* percent;
        const char* skill;
    };
    // The three cases cover truncation instead of rounding, a cap at 100 % when there are twice
    // the hits needed, and a bonus of 0 that leaves out the brackets.
    for (const Case& c : {Case{static_cast<int>(required * 0.996), 0, "99%", "20"},
                          Case{required * 2, 2, "100%", "20 [+2]"}, Case{0, 0, "0%", "20"}}) {
        SCOPED_TRACE(c.percent);
        knight.skills.sword = 20;
        knight.skills.swordHits = c.hits;
        knight.bonus = c.bonus;
        label->SetInfo();
        EXPECT_EQ(label->percentageText->text(), c.percent);
        EXPECT_EQ(label->currentSkillText->text(), c.skill);
        EXPECT_EQ(label->slider->maxValue(), 100);
        // stof reads the leading number and stops at the percent sign, so the slider is held to
        // the same value as the text.
        EXPECT_EQ(label->slider->value(), std::stof(c.percent));
    }

    // A label of a type without a skill keeps whatever it showed.
    auto* armor = engine::Instantiate([](engine::GameObject* p) {
                      return game::SkillLabelWidgetPrefab(p, game::WeaponType::Armor);
                  })->GetComponent<game::SkillLabelWidget>();
    armor->percentageText->SetText("shown before");
    armor->currentSkillText->SetText("shown before");
    // The slider still has its maximum of 1, while a working SetInfo sets 100. Both checks below
    // would fail if the armor label were filled in after all.
    armor->slider->SetValue(0.5f);
    armor->SetInfo();
    EXPECT_EQ(armor->percentageText->text(), "shown before");
    EXPECT_EQ(armor->currentSkillText->text(), "shown before");
    EXPECT_EQ(armor->slider->maxValue(), 1);
    EXPECT_EQ(armor->slider->value(), 0.5f);

    // The type is changed on a label already in use; SetInfo must go by the current value.
    label->weaponType = game::WeaponType::Wand;  // magic counts mana, not hits
    const float mana = game::BaseFormulas{}.GetRequiredMagicLevelMana(3, 0, game::CharacterProf::Knight);
    knight.skills.magic = 3;
    ASSERT_GE(mana, 100.0f);
    // Rounding up keeps the share at or just above a quarter: for a need of 110, 27.5 becomes 28,
    // or 25.4 %, shown as 25 %. Rounding down to 27 would show 24 %. The check for at least 100
    // above keeps the excess below one percent.
    knight.skills.magicHits = static_cast<int>(std::ceil(mana / 4));  // just past a quarter
    knight.bonus = 1;
    label->SetInfo();
    EXPECT_EQ(label->percentageText->text(), "25%");
    EXPECT_EQ(label->currentSkillText->text(), "3 [+1]");
}

TEST_F(ShellTest, TheCircleShowsCurrentOutOfMax) {
    auto* circle = engine::Instantiate(game::ProgressSliderCircleWidgetPrefab)->GetComponent<game::ProgressSliderCircleWidget>();
    circle->SetInfo(3, 4);
    // 0.75 is exact in binary floating point, so comparing for equality is fine here.
    EXPECT_EQ(circle->expeditionProgressSlider->fraction(), 0.75f);
}

}  // namespace
