/*
 * Checks two small battle visuals: a scratch object that blinks off and on again when enabled
 * while showing, and a hit picture that falls back to one of two default sprites.
 */
#include "battle/claw_scratch.h"
#include "battle/item_hit.h"
#include "engine/testing/test_engine.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(ClawScratchTest, EnablingAShowingScratchRestartsItATenthOfASecondLater) {
    engine::testing::TestEngine test;
    auto* object = engine::GameObject::Create("scratch", nullptr, false);
    auto* scratch = object->AddComponent<ClawScratch>();
    scratch->Enable();
    EXPECT_TRUE(object->activeSelf());
    // The object is already active, so this call hides it; the checks at 0.08 s and 0.08 + 0.05 =
    // 0.13 s bracket the 0.1 s wait.
    scratch->Enable();
    EXPECT_FALSE(object->activeSelf());
    test.RunFor(0.08f);
    EXPECT_FALSE(object->activeSelf());
    test.RunFor(0.05f);
    EXPECT_TRUE(object->activeSelf());
}

TEST(ItemHitTest, ThePictureOrTheDefaultOfAMonsterOrACharacter) {
    engine::testing::TestEngine test;
    auto* object = engine::GameObject::Create("itemHit");
    auto* itemHit = object->AddComponent<ItemHit>();
    itemHit->image = engine::GameObject::Create("image", object)->AddComponent<engine::Image>();
    itemHit->defaultSprite = "hit_default";
    itemHit->defaultSpriteMonster = "hit_monster";
    itemHit->SetInfo(std::string("sword_icon"), true);
    EXPECT_EQ(itemHit->image->sprite(), "sword_icon");
    // With no picture given, the flag picks the default sprite: true the monster one, false the
    // plain one.
    itemHit->SetInfo(std::nullopt, true);
    EXPECT_EQ(itemHit->image->sprite(), "hit_monster");
    itemHit->SetInfo(std::nullopt, false);
    EXPECT_EQ(itemHit->image->sprite(), "hit_default");
}

}  // namespace
}  // namespace game::testing
