#include "battle/character_animator.h"

#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/character_camera_follow.h"
#include "battle/character_movement.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/rig/character_rig.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"
#include "engine/testing/test_engine.h"
#include "tests/support/battle_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// One monster of the given model kind, the player at (4,3) and the monster at (ex, ey).
void Fight(BattleHarness& h, ModelKind kind = ModelKind::MonsterRig, int ex = 4, int ey = 8) {
    ModelShape model;
    model.kind = kind;
    h.AddMonster("Slime", 10, model);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.ClearInnerObstacles();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    h.Enemy(0)->characterMovement->TeleportTo(h.Node(ex, ey)->worldPosition);
}

CharacterAnimator* AnimatorOf(CharacterBaseController* who) { return who->characterAnimator.get(); }

float ScaleX(CharacterBaseController* who) { return AnimatorOf(who)->monsterModelObject->transform().localScale.x; }

bool Logged(BattleHarness& h, const std::string& line) {
    auto logs = h.Logs();
    return std::find(logs.begin(), logs.end(), line) != logs.end();
}

TEST(CharacterAnimatorTest, MonstersMirrorTheirModelAndTheCharacterRigFaces) {
    struct Case {
        ModelKind kind;
        bool leftIsPositive;
    } cases[] = {{ModelKind::MonsterRig, true}, {ModelKind::SkeletalMonster, false}};
    for (const Case& c : cases) {
        BattleHarness h;
        Fight(h, c.kind);
        CharacterAnimator* animator = AnimatorOf(h.Enemy(0));
        ASSERT_NE(animator->monsterModelObject.get(), nullptr);
        animator->RotateToDirection({-1, 0});
        EXPECT_EQ(ScaleX(h.Enemy(0)) > 0, c.leftIsPositive);
        animator->RotateToDirection({1, 0});
        EXPECT_EQ(ScaleX(h.Enemy(0)) > 0, !c.leftIsPositive);
        // Up and down keep the mirroring.
        animator->RotateToDirection({0, 1});
        EXPECT_EQ(ScaleX(h.Enemy(0)) > 0, !c.leftIsPositive);
    }
    BattleHarness h;
    Fight(h, ModelKind::CharacterRig);
    CharacterAnimator* animator = AnimatorOf(h.Enemy(0));
    animator->RotateToTarget(&h.Player()->transform());
    EXPECT_EQ(animator->characterRig->facing(), engine::RigFacing::Down);
    AnimatorOf(h.Player())->RotateToDirection({-1, 0});
    EXPECT_EQ(AnimatorOf(h.Player())->characterRig->facing(), engine::RigFacing::Left);
}

TEST(CharacterAnimatorTest, ADeadFigureNeitherTurnsNorAnimatesButPlaysItsDeath) {
    BattleHarness h;
    Fight(h, ModelKind::SkeletalMonster);
    CharacterAnimator* animator = AnimatorOf(h.Enemy(0));
    animator->RotateToDirection({1, 0});
    float scale = ScaleX(h.Enemy(0));
    h.Enemy(0)->battleState->isDead = true;
    animator->RotateToDirection({-1, 0});
    animator->SetMoveAnimation();
    animator->AnimateAttack();
    EXPECT_EQ(ScaleX(h.Enemy(0)), scale);
    EXPECT_EQ(animator->currentDirection.x, 1);
    EXPECT_NE(animator->skeletalAnimation->CurrentName(0), "Attack");
    EXPECT_NE(animator->skeletalAnimation->CurrentName(0), "Walk");
    animator->AnimateDead();
    EXPECT_EQ(animator->skeletalAnimation->CurrentName(0), "Dead");
}

TEST(CharacterAnimatorTest, RotateToNextDirectionTurnsAQuarterAndRefusesTheZeroDirection) {
    BattleHarness h;
    Fight(h);
    CharacterAnimator* animator = AnimatorOf(h.Player());
    animator->RotateToDirection({1, 0});
    std::vector<engine::Vector2> seen;
    for (int i = 0; i < 4; ++i) {
        animator->RotateToNextDirection();
        seen.push_back(animator->currentDirection);
    }
    std::vector<std::pair<float, float>> got;
    for (auto v : seen) got.emplace_back(v.x, v.y);
    EXPECT_EQ(got, (std::vector<std::pair<float, float>>{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}));
    animator->currentDirection = {0, 0};
    animator->RotateToNextDirection();
    EXPECT_TRUE(Logged(h, "Invalid current direction"));
    EXPECT_EQ(animator->currentDirection.x, 0);
    EXPECT_EQ(animator->currentDirection.y, 0);
}

TEST(CharacterAnimatorTest, TheLocalPlayerWithADistanceWeaponShootsOthersSlash) {
    struct Case {
        int weapon;
        engine::CharacterRigAnimation gesture;
    } cases[] = {{items::kSpear, engine::CharacterRigAnimation::BowShot},
                 {items::kSword, engine::CharacterRigAnimation::Slash}};
    for (const Case& c : cases) {
        CharacterFixture fixture;
        fixture.weapon = c.weapon;
        BattleHarness h(fixture);
        Fight(h);
        AnimatorOf(h.Player())->AnimateAttack();
        EXPECT_EQ(AnimatorOf(h.Player())->characterRig->animation(), c.gesture) << c.weapon;
    }
}

TEST(CharacterAttackControllerTest, ADistanceWeaponReachesThreeCellsASwordOnlyAdjacentOnes) {
    struct Case {
        int weapon;
        int x, y;
        bool inReach;
    } cases[] = {{items::kSpear, 4, 6, true}, {items::kSpear, 7, 6, true}, {items::kSpear, 4, 7, false},
                 {items::kSword, 5, 4, true}, {items::kSword, 4, 4, true}, {items::kSword, 4, 5, false},
                 {items::kSword, 6, 4, false}};
    for (const Case& c : cases) {
        CharacterFixture fixture;
        fixture.weapon = c.weapon;
        BattleHarness h(fixture);
        Fight(h);
        EXPECT_EQ(h.Player()->characterAttackController->IsValidDistanceToAttack(h.Node(c.x, c.y)->worldPosition, 0),
                  c.inReach)
            << c.weapon << " at " << c.x << "," << c.y;
    }
}

TEST(CharacterAttackControllerTest, AnAttackOutOfReachEndsTheTurnASecondLaterWithoutAnAttack) {
    BattleHarness h;
    Fight(h);
    uint64_t serial = h.Turns()->turnSerial;
    int attacks = AnimatorOf(h.Player())->attackAnimations;
    h.Player()->characterAttackController->TryToPlayerAttack(h.Enemy(0));
    h.RunFor(0.9f);
    EXPECT_EQ(h.Turns()->turnSerial, serial);
    h.RunFor(0.2f);
    EXPECT_NE(h.Turns()->turnSerial, serial);
    EXPECT_EQ(AnimatorOf(h.Player())->attackAnimations, attacks);
    EXPECT_FALSE(h.Turns()->wasPlayerBaseAttackInCurrentTurn);
}

TEST(CharacterAttackControllerTest, TheHighestAttackRangeIsTheLargestAmongTheAttacks) {
    BattleHarness h;
    Fight(h);
    CharacterAttackController* attack = h.Enemy(0)->characterAttackController.get();
    std::vector<MonsterAttack>& attacks = h.Enemy(0)->battleState->monsterAttacks;
    attacks.clear();
    EXPECT_EQ(attack->GetHighestAttackRangeFromAttacks(), 0);
    for (int range : {2, 4, 0}) {
        MonsterAttack one;
        one.range = range;
        attacks.push_back(one);
    }
    EXPECT_EQ(attack->GetHighestAttackRangeFromAttacks(), 4);
}

TEST(CharacterAttackControllerTest, AnAttackOnADeadOrMissingTargetIsRefused) {
    BattleHarness h;
    Fight(h, ModelKind::MonsterRig, 5, 4);
    h.Player()->characterAttackController->TryToPlayerAttack(nullptr);
    EXPECT_TRUE(Logged(h, "TryToPlayerAttack target is null"));
    h.Enemy(0)->battleState->isDead = true;
    h.Player()->characterAttackController->TryToPlayerAttack(h.Enemy(0));
    EXPECT_TRUE(Logged(h, "Avoid TryToPlayerAttack target is dead!"));
    EXPECT_FALSE(h.Turns()->wasPlayerBaseAttackInCurrentTurn);
}

TEST(CharacterCameraFollowTest, CoversAnEighthOfTheRemainingDistancePerFrameAndKeepsItsDepth) {
    engine::testing::TestEngine test;
    auto* avatar = engine::GameObject::Create("avatar");
    avatar->transform().SetPosition(engine::Vector3(8, 16, 3));
    auto* camera = engine::GameObject::Create("camera");
    camera->transform().SetPosition(engine::Vector3(0, 0, -10));
    auto* follow = camera->AddComponent<CharacterCameraFollow>();
    follow->player = avatar;
    follow->offset = engine::Vector3(0, -8, 5);
    test.Step();
    // Toward (8, 8): an eighth of it per frame.
    engine::Vector3 at = camera->transform().position();
    EXPECT_NEAR(at.x, 1, 1e-5f);
    EXPECT_NEAR(at.y, 1, 1e-5f);
    EXPECT_EQ(at.z, -10);
    test.Step();
    at = camera->transform().position();
    EXPECT_NEAR(at.x, 1 + 7.0f / 8, 1e-5f);
    EXPECT_EQ(at.z, -10);
}

}  // namespace
}  // namespace game::testing
