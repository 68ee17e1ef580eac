/*
 * Exercises the hair chooser of the character creator: its colour table, the arrow buttons, the
 * random choice and the tinted sprite that ends up on the rig. The controller keeps one index for
 * style and one for colour. Tests either write these indexes and call SetHair, or tap the arrows
 * by name through the UI driver, then compare the indexes and the rig. Style counts differ from
 * test to test, while the colour table stays at 20 entries.
 */
#include "engine/core/random.h"
#include "engine/frontend/ui_driver.h"
#include "engine/testing/test_engine.h"
#include "ui/character_creator_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using engine::CharacterRig;
using game::CharacterCreatorController;

// Each style is named after its index, so the name found on the rig tells which index was used.
std::shared_ptr<engine::SpriteCollection> HairCollection(int count) {
    auto collection = std::make_shared<engine::SpriteCollection>();
    for (int i = 0; i < count; ++i) collection->hair.push_back({"hair_" + std::to_string(i)});
    return collection;
}

class CharacterCreatorTest : public ::testing::Test {
protected:
    // Builds the creator with hairCount styles and runs one frame, so that it has started before a
    // test uses it.
    CharacterCreatorController* Make(int hairCount) {
        auto* root = engine::Instantiate([&](engine::GameObject* parent) {
            return game::CharacterCreatorControllerPrefab(parent, HairCollection(hairCount));
        });
        te.Step();
        return root->GetComponent<CharacterCreatorController>();
    }

    // The driver below is built from this engine, so the engine has to be declared first.
    engine::testing::TestEngine te;
    engine::UiDriver ui{te.engine()};
};

TEST_F(CharacterCreatorTest, TwentyHairColoursInTableOrder) {
    auto* creator = Make(3);
    ASSERT_EQ(creator->hairColors.size(), 20u);
    EXPECT_EQ(creator->hairColors[0], engine::Color(0.1f, 0.1f, 0.1f));
    EXPECT_EQ(creator->hairColors[5], engine::Color(0.8f, 0.3f, 0.2f));
    EXPECT_EQ(creator->hairColors[9], engine::Color(0, 0.5f, 1));
    EXPECT_EQ(creator->hairColors[11], engine::Color(0, 1, 0.8f));
    EXPECT_EQ(creator->hairColors[15], engine::Color(1, 0.5f, 0));
    EXPECT_EQ(creator->hairColors[19], engine::Color::White());
    for (const auto& colour : creator->hairColors) EXPECT_EQ(colour.a, 1.0f);
}

TEST_F(CharacterCreatorTest, SetHairTintsTheChosenSprite) {
    auto* creator = Make(4);
    creator->currentHairIndex = 2;
    creator->currentColorIndex = 13;
    creator->SetHair();
    const CharacterRig& rig = *creator->characterRig;
    ASSERT_TRUE(rig.hair().has_value());
    EXPECT_EQ(rig.hair()->name, "hair_2");
    EXPECT_EQ(rig.hairColor(), engine::Color(0.1f, 0.7f, 0.1f));
}

// With 4 styles and 20 colours the valid indexes are 0 to 3 and 0 to 19. Each pair has one index
// just outside its range and the other inside, so a single bad index must be enough to keep both
// the old sprite and the old tint.
TEST_F(CharacterCreatorTest, IndexOutsideTheListsLeavesTheHairAsItWas) {
    auto* creator = Make(4);
    creator->currentHairIndex = 1;
    creator->currentColorIndex = 2;
    creator->SetHair();
    for (auto [hair, colour] : {std::pair{4, 0}, std::pair{-1, 0}, std::pair{0, 20}, std::pair{0, -1}}) {
        creator->currentHairIndex = hair;
        creator->currentColorIndex = colour;
        creator->SetHair();
        EXPECT_EQ(creator->characterRig->hair()->name, "hair_1") << hair << "/" << colour;
        EXPECT_EQ(creator->characterRig->hairColor(), creator->hairColors[2]);
    }
}

// The arrows step through the lists and stop at both ends without wrapping.
TEST_F(CharacterCreatorTest, ArrowsStopAtBothEnds) {
    auto* creator = Make(3);
    struct Step {
        const char* arrow;
        int hair;
        int colour;
    };
    // Each row gives both indexes after its tap, carried on from the row before. With 3 styles the
    // third NextHair stays at 2, and the Prev arrows stay at 0. The index that the arrow does not
    // belong to must not move.
    const Step steps[] = {
        {"PrevHair", 0, 0}, {"NextHair", 1, 0},      {"NextHair", 2, 0},      {"NextHair", 2, 0},
        {"PrevHair", 1, 0}, {"PrevHairColor", 1, 0}, {"NextHairColor", 1, 1}, {"PrevHairColor", 1, 0},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(ui.Tap(step.arrow)) << step.arrow;
        EXPECT_EQ(creator->currentHairIndex, step.hair) << step.arrow;
        EXPECT_EQ(creator->currentColorIndex, step.colour) << step.arrow;
    }
    EXPECT_EQ(creator->characterRig->hair()->name, "hair_1");

    // Jumps close to the end of the table instead of tapping all the way: the first tap gives 19,
    // the second has nowhere to go.
    creator->currentColorIndex = 18;
    ASSERT_TRUE(ui.Tap("NextHairColor"));
    EXPECT_EQ(creator->currentColorIndex, 19);
    ASSERT_TRUE(ui.Tap("NextHairColor"));
    EXPECT_EQ(creator->currentColorIndex, 19);
    EXPECT_EQ(creator->characterRig->hairColor(), engine::Color::White());
}

TEST_F(CharacterCreatorTest, RandomChoiceDrawsStyleThenColourWithUpperBoundsExcluded) {
    auto* creator = Make(12);
    // The shared generator and a private one start from the same seed and so give the same
    // numbers. Seeding comes after Make, so that no draw made during setup can shift the sequence.
    engine::Random::InitState(77);
    engine::RandomGenerator replay(77);
    std::set<int> hairs, colours;
    for (int i = 0; i < 600; ++i) {
        creator->SetRandomHairAndColor();
        // The replay has to draw in the controller's order, style first and colour second, since
        // swapping the two would use different numbers. The upper bound is excluded, so Range(0,
        // 12) gives 0 to 11.
        const int hair = replay.Range(0, 12);
        const int colour = replay.Range(0, 20);
        ASSERT_EQ(creator->currentHairIndex, hair);
        ASSERT_EQ(creator->currentColorIndex, colour);
        hairs.insert(hair);
        colours.insert(colour);
    }
    // Every style and colour can come up, the last ones included.
    EXPECT_EQ(hairs.size(), 12u);
    // 600 draws over 20 colours are about 30 for each, and the fixed seed makes the outcome the
    // same on every run.
    EXPECT_EQ(colours.size(), 20u);
    EXPECT_EQ(creator->characterRig->hair()->name, "hair_" + std::to_string(creator->currentHairIndex));
}

TEST_F(CharacterCreatorTest, ArrowsShowAndHideTogether) {
    auto* creator = Make(2);
    creator->DisableArrows();
    for (const char* arrow : {"PrevHair", "NextHair", "PrevHairColor", "NextHairColor"})
        EXPECT_FALSE(ui.IsShown(arrow)) << arrow;
    creator->EnableArrows();
    for (const char* arrow : {"PrevHair", "NextHair", "PrevHairColor", "NextHairColor"})
        EXPECT_TRUE(ui.IsShown(arrow)) << arrow;
}

}  // namespace
