/*
 * Builds a location row by hand and checks that SetInfo writes the name and colours the icon red
 * when locked, then green when the same row is reused for an open location.
 */
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "world/monster_encounter_location_widget.h"

#include <gtest/gtest.h>

namespace {

TEST(MonsterEncounterLocationWidgetTest, TheIconIsRedWhileLockedAndGreenWhenOpen) {
    engine::testing::TestEngine te;
    auto* root = engine::GameObject::Create("row");
    auto* row = root->AddComponent<game::MonsterEncounterLocationWidget>();
    // The icon and label are attached before SetInfo, which writes to both.
    row->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
    row->label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
    row->SetInfo("Ashen Hollows", true);
    EXPECT_EQ(row->label->text(), "Ashen Hollows");
    EXPECT_EQ(row->icon->color(), (engine::Color{1, 0, 0, 1}));
    row->SetInfo("Whisperwood Vale", false);
    EXPECT_EQ(row->icon->color(), (engine::Color{0, 1, 0, 1}));
}

}  // namespace
