/*
 * Checks three small widgets: a colour swapper that toggles the colours of its targets, a progress
 * bar that reports current over max, and a scroll area whose position is clamped. Each test builds
 * its own test engine before it creates any object, so the tests do not depend on one another's
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_engine.h"
#include "engine/ui/color_swapper.h"
#include "engine/ui/image.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace {

using engine::Color;
using engine::GameObject;

TEST(ColorSwapper, SwapsEveryTargetBetweenItsTwoColours) {
    engine::testing::TestEngine te;
    auto* icon = GameObject::Create("soundIcon");
    auto* image = icon->AddComponent<engine::Image>();
    auto* label = GameObject::Create("label", icon)->AddComponent<engine::Text>("Sound");
    auto* swapper = icon->AddComponent<engine::ColorSwapper>();
    swapper->AddTarget(image, Color::White(), Color::Red());
    swapper->AddTarget(label, Color::Green(), Color::Black());
    EXPECT_FALSE(swapper->isSwapped());

    swapper->Swap();
    EXPECT_TRUE(swapper->isSwapped());
    EXPECT_EQ(image->color(), Color::Red());
    EXPECT_EQ(label->color(), Color::Black());
    swapper->Swap();
    EXPECT_EQ(image->color(), Color::White());
    EXPECT_EQ(label->color(), Color::Green());

    engine::Destroy(label->gameObject());
    // A frame runs after Destroy, so the next swap comes once the removal of the label has been
    // processed.
    te.Step();
    swapper->Swap();  // a destroyed target is skipped
    EXPECT_EQ(image->color(), Color::Red());
}

TEST(ProgressBar, FractionOfCurrentOverMax) {
    engine::testing::TestEngine te;
    auto* bar = GameObject::Create("healthBar")->AddComponent<engine::ProgressBar>();
    struct Case {
        float current, max, fraction;
    };
    // 300 of 200 is held at 1, -5 of 200 at 0, and a max of zero or less gives 0. current() still
    // returns the raw number, such as 300 or -5.
    for (auto c : std::vector<Case>{{50, 200, 0.25f}, {300, 200, 1}, {-5, 200, 0}, {5, 0, 0}, {5, -1, 0}}) {
        bar->SetProgress(c.current, c.max);
        EXPECT_EQ(bar->fraction(), c.fraction) << c.current << "/" << c.max;
        EXPECT_EQ(bar->current(), c.current);
    }
}

TEST(ScrollRect, ClampsAndReportsRealChanges) {
    engine::testing::TestEngine te;
    auto* scroll = GameObject::Create("scrollRect")->AddComponent<engine::ScrollRect>();
    std::vector<engine::Vector2> heard;
    scroll->onValueChanged.AddListener([&](engine::Vector2 p) { heard.push_back(p); });
    scroll->SetNormalizedPosition({0, 1});  // already at the top
    // From {0, 1}, this clamps to {0, 0} and is heard; the vertical 2 then clamps to 1 and is
    // heard as {0, 1}. The first call changed nothing, so three calls give two reports.
    scroll->SetNormalizedPosition({-1, 0});
    scroll->SetVerticalNormalizedPosition(2);
    EXPECT_EQ(heard, (std::vector<engine::Vector2>{{0, 0}, {0, 1}}));
}

}  // namespace
