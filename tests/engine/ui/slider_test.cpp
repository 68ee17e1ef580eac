/*
 * Drives one slider through a fixed sequence of setter calls and checks, after each call, the
 * stored value and whether a listener heard it. The calls are rows of a table, each pointing to a
 * small function that takes the slider, so state carries over from row to row and the order of the
 * rows matters. A second test checks how the value maps to a 0 to 1 position between the bounds.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/testing/test_engine.h"

namespace {

using engine::Slider;

struct SliderStep {
    const char* what;
    void (*apply)(Slider&);
    float expectedValue;
    std::optional<float> fired;  // the value heard, or nothing heard
};

void SetValue5(Slider& s) { s.SetValue(5); }
void SetValue5Again(Slider& s) { s.SetValue(5); }
void SetValue50(Slider& s) { s.SetValue(50); }
void SetValueNeg(Slider& s) { s.SetValue(-3); }
void SetValueNegAgain(Slider& s) { s.SetValue(-7); }
void SetValue8(Slider& s) { s.SetValue(8); }
void SetMax3(Slider& s) { s.SetMaxValue(3); }
void SetMax20(Slider& s) { s.SetMaxValue(20); }
void SetMin2(Slider& s) { s.SetMinValue(2); }
void SetMin1(Slider& s) { s.SetMinValue(1); }
void Whole(Slider& s) { s.SetWholeNumbers(true); }
// 2.5 and 3.5 are exact in binary floating point, so with whole numbers on they are true ties.
void SetHalf(Slider& s) { s.SetValue(2.5f); }
void SetThreeHalf(Slider& s) { s.SetValue(3.5f); }
void Silent(Slider& s) { s.SetValueWithoutNotify(7); }
void Fractional(Slider& s) { s.SetValue(7.25f); }

TEST(Slider, StoredValueAndNotificationsFollowClampingAndRounding) {
    engine::testing::TestEngine te;
    auto* go = engine::GameObject::Create("slider");
    auto* s = go->AddComponent<Slider>();
    s->SetMaxValue(10);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // Each row starts from the value the row before left. Raising the min to 2 fires because the
    // stored 0 must move up; lowering it to 1 fires nothing because 2 is still in range.
    const std::vector<SliderStep> steps = {
        {"set inside the range", SetValue5, 5, 5},
        {"same value again", SetValue5Again, 5, std::nullopt},
        {"above the max clamps", SetValue50, 10, 10},
        {"below the min clamps", SetValueNeg, 0, 0},
        {"below again: stored value unchanged", SetValueNegAgain, 0, std::nullopt},
        {"raising the min re-clamps", SetMin2, 2, 2},
        {"lowering the min leaves the value", SetMin1, 2, std::nullopt},
        {"back inside the range", SetValue8, 8, 8},
        {"max below the value re-clamps", SetMax3, 3, 3},
        {"raising the max leaves the value", SetMax20, 3, std::nullopt},
        {"without notify stores silently", Silent, 7, std::nullopt},
        {"fraction kept without whole numbers", Fractional, 7.25f, 7.25f},
        {"whole numbers rounds the stored value", Whole, 7, 7},
        {"halves round to even (down)", SetHalf, 2, 2},
        {"halves round to even (up)", SetThreeHalf, 4, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Emptied before every step, so a notification is counted for the step that caused it.
        heard.clear();
        step.apply(*s);
        EXPECT_EQ(s->value(), step.expectedValue);
        if (step.fired) {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0], *step.fired);
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
}

TEST(Slider, NormalizedValueMapsBetweenBounds) {
    engine::testing::TestEngine te;
    auto* s = engine::GameObject::Create("slider")->AddComponent<Slider>();
    s->SetMinValue(10);
    s->SetMaxValue(20);
    // 10 + 0.25 * (20 - 10) = 12.5.
    s->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 12.5f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
    s->SetMaxValue(10);
    EXPECT_EQ(s->normalizedValue(), 0);  // coinciding bounds: no division by zero
}

}  // namespace
