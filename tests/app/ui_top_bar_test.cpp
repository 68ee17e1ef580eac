// The top bar's own labels: who the character is, its level's experience and the sound icon.
#include "app/ui_top_bar.h"
#include "tests/support/shell_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::CharacterProf;
using game::UiTopBar;

// StartedBar adds a new bar on each call and does not remove earlier ones, so a test should read
// from the pointer it was just given. The bar takes its values from the shell when it starts, so
// these must be set beforehand.
class TopBarTest : public shell_test::ShellTest {
protected:
    // A started bar, as the main scene shows it.
    UiTopBar* StartedBar() {
        auto* object = game::UiTopBarPrefab(nullptr);
        // The bar is switched on before the step so that it starts within it and its labels are
        // filled on return.
        object->SetActive(true);
        te.Step();
        return object->GetComponent<UiTopBar>();
    }
};

TEST_F(TopBarTest, TheSliderSpansTheCurrentLevel) {
    struct Case {
        int level, exp;
        float min, max;
    };
    // Level 1 starts at 0; above it the slider starts at the threshold of the level reached.
    const Case cases[] = {{1, 0, 0, 100}, {1, 60, 0, 100}, {2, 150, 100, 200}, {5, 900, 800, 1500}};
    for (const auto& c : cases) {
        shell.level = c.level;
        shell.exp = c.exp;
        auto* bar = StartedBar();
        const auto& slider = *bar->expSlider;
        EXPECT_EQ(slider.minValue(), c.min) << c.level;
        EXPECT_EQ(slider.maxValue(), c.max) << c.level;
        EXPECT_EQ(slider.value(), static_cast<float>(c.exp)) << c.level;
    }
}

TEST_F(TopBarTest, AGainMovesTheSliderOnAndALevelUpMovesItsBounds) {
    shell.prof = CharacterProf::Knight;
    auto* bar = StartedBar();
    // Experience and level are separate values in the shell, so a level-up has to set both.
    // Nothing on the bar changes until UpdateExpSlider is called.
    shell.exp = 150;
    shell.level = 2;
    bar->UpdateExpSlider();
    EXPECT_EQ(bar->expSlider->minValue(), 100);
    EXPECT_EQ(bar->expSlider->maxValue(), 200);
    EXPECT_EQ(bar->expSlider->value(), 150);
    EXPECT_EQ(bar->professionAndLevelText->text(), "Knight lv. 2") << "the slider refreshes the labels too";
}

TEST_F(TopBarTest, NameAndClassAndLevel) {
    struct Case {
        CharacterProf prof;
        int level;
        const char* shown;
    };
    const Case cases[] = {{CharacterProf::Knight, 1, "Knight lv. 1"},
                          {CharacterProf::Archer, 12, "Archer lv. 12"},
                          {CharacterProf::Druid, 3, "Druid lv. 3"},
                          {CharacterProf::Sorcerer, 40, "Sorcerer lv. 40"}};
    shell.name = "Aldric";
    for (const auto& c : cases) {
        shell.prof = c.prof;
        shell.level = c.level;
        // A new bar per case checks the labels written at start, while the next test checks a
        // refresh of a bar already running.
        auto* bar = StartedBar();
        EXPECT_EQ(bar->characterNameText->text(), "Aldric");
        EXPECT_EQ(bar->professionAndLevelText->text(), c.shown);
    }
}

TEST_F(TopBarTest, RefreshBaseInfoFollowsTheCharacter) {
    auto* bar = StartedBar();
    shell.name = "Mira";
    shell.prof = CharacterProf::Sorcerer;
    shell.soulPoints = 7;
    // The level was not touched, so the label takes the new class but still says level 1.
    bar->RefreshBaseInfo();
    EXPECT_EQ(bar->characterNameText->text(), "Mira");
    EXPECT_EQ(bar->professionAndLevelText->text(), "Sorcerer lv. 1");
    EXPECT_EQ(bar->soulPointsText->text(), "7");
}

TEST_F(TopBarTest, TheSoundIconShowsTheOffColoursOnlyWhenARunStartsMuted) {
    auto* sound = AddSoundManager();
    auto* on = StartedBar();
    ASSERT_EQ(on->soundIconColorSwapper.size(), 1u);
    EXPECT_FALSE(on->soundIconColorSwapper[0]->isSwapped());

    // Sound is switched off before the second bar starts, because the icon's colours are checked
    // as the start leaves them.
    sound->isSoundEnabled = false;
    auto* off = StartedBar();
    EXPECT_TRUE(off->soundIconColorSwapper[0]->isSwapped());
}

TEST_F(TopBarTest, RefreshersLeaveGoneElementsAlone) {
    auto* bar = StartedBar();
    // Clearing the references stands for elements that are gone. SetInfo has to pass over each of
    // them and still reach the gold label, which is why the gold is what gets checked.
    bar->expSlider.reset();
    bar->characterNameText.reset();
    bar->professionAndLevelText.reset();
    bar->soundIconColorSwapper.clear();
    shell.gold = 5;
    bar->SetInfo();
    EXPECT_EQ(bar->totalGoldText->text(), "5");
}

}  // namespace
