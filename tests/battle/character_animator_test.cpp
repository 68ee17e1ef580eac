/*
 * Checks how battle figures face and animate, how attack reach, target state and turn rules decide
 * what an attack does, when a figure steps aside, and how the camera trails the player. Most tests
 * build a BattleHarness, let Fight start a battle against one Slime on known cells, call an
 * animator or attack controller directly, and read the result from turnSerial, the log or the
 * figures. RunFor and RunUntil advance the battle, so checks placed between them pin down when
 * something happens. BattleRandom is shared state, which is why the roaming tests seed it right
 * before the call they examine. The camera test runs on a bare engine without a battle.
 */
#include "battle/character_animator.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_random.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/character_camera_follow.h"
#include "battle/character_movement.h"
#include "battle/enemy_ai.h"
#include "battle/idle_battle_manager.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/rig/character_rig.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"
#include "engine/testing/test_engine.h"
#include "tests/support/battle_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// One monster of the given model kind, the player at (4,3) and the monster at (ex, ey).
void Fight(BattleHarness& h, ModelKind kind = ModelKind::MonsterRig, int ex = 4, int ey = 8) {
    // The teleports come after the start so that distances in the tests rest on these cells and
    // not on where the battle placed the figures. Inner obstacles are cleared so that none of them
    // affects reach or walking. The fatal assertion requires a function returning void.
    ModelShape model;
    model.kind = kind;
    h.AddMonster("Slime", 10, model);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.ClearInnerObstacles();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    h.Enemy(0)->characterMovement->TeleportTo(h.Node(ex, ey)->worldPosition);
}

CharacterAnimator* AnimatorOf(CharacterBaseController* who) { return who->characterAnimator.get(); }

// The sign of this scale carries the mirroring. The model object is dereferenced unchecked, so
// this suits figures that have one, here the MonsterRig and SkeletalMonster kinds.
float ScaleX(CharacterBaseController* who) { return AnimatorOf(who)->monsterModelObject->transform().localScale.x; }

// Matches a whole log line, not a part of it, and finds it wherever it stands in the log. The
// local copy is needed so that both iterators belong to the same container.
bool Logged(BattleHarness& h, const std::string& line) {
    auto logs = h.Logs();
    return std::find(logs.begin(), logs.end(), line) != logs.end();
}

TEST(CharacterAnimatorTest, MonstersMirrorTheirModelAndTheCharacterRigFaces) {
    struct Case {
        ModelKind kind;
        // Whether facing left, (-1, 0), gives a positive x scale. The two kinds mirror in opposite
        // senses, so the value expected for facing right is the negation.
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
    // A character rig reports a facing instead of a mirrored scale. The enemy at (4,8) has the
    // player at (4,3) in its own column with a smaller y, so turning to that target gives Down.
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
    // Turning right while still alive sets a known scale and direction. The left turn tried after
    // death would change both, so unchanged values prove it was refused.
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
    // The death animation has to start while isDead is already set, so the check that blocks
    // walking and attacking must not cover it.
    animator->AnimateDead();
    EXPECT_EQ(animator->skeletalAnimation->CurrentName(0), "Dead");
}

TEST(CharacterAnimatorTest, RotateToNextDirectionTurnsAQuarterAndRefusesTheZeroDirection) {
    BattleHarness h;
    Fight(h);
    CharacterAnimator* animator = AnimatorOf(h.Player());
    animator->RotateToDirection({1, 0});
    std::vector<engine::Vector2> seen;
    // Each step maps (x, y) to (y, -x), a clockwise quarter: right (1,0), down (0,-1), left
    // (-1,0), up (0,1), then right again. Four steps therefore return to the start. A negative
    // zero from such a step still passes, since it compares equal to 0.
    for (int i = 0; i < 4; ++i) {
        animator->RotateToNextDirection();
        seen.push_back(animator->currentDirection);
    }
    std::vector<std::pair<float, float>> got;
    for (auto v : seen) got.emplace_back(v.x, v.y);
    EXPECT_EQ(got, (std::vector<std::pair<float, float>>{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}));
    // Written straight to the field to reach the state without a turn call. A zero vector has no
    // next quarter, so the call logs the problem and leaves the direction as it was.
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
        // The weapon has to be in the fixture before the harness is built from it.
        fixture.weapon = c.weapon;
        BattleHarness h(fixture);
        Fight(h);
        AnimatorOf(h.Player())->AnimateAttack();
        EXPECT_EQ(AnimatorOf(h.Player())->characterRig->animation(), c.gesture) << c.weapon;
    }
}

TEST(CharacterAttackControllerTest, ADistanceWeaponReachesThreeCellsASwordOnlyAdjacentOnes) {
    // Cells are judged from the player at (4,3) by the larger of the two axis distances, so
    // diagonals cost nothing extra. The spear reaches (7,6), three away on both axes, but not
    // (4,7), four away. The sword reaches the diagonal neighbour (5,4) but not (6,4), two away in
    // x.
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
    // The Slime stands at (4,8), five cells off, beyond even the three cells of a distance weapon,
    // so the fixture's default weapon does not matter. The checks at 0.9 s and 1.1 s bracket the
    // one-second delay. Comparing serials for inequality also holds if further turns have begun by
    // then.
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
    // A reference into the battle state, so the edits below are what the controller reads.
    std::vector<MonsterAttack>& attacks = h.Enemy(0)->battleState->monsterAttacks;
    attacks.clear();
    EXPECT_EQ(attack->GetHighestAttackRangeFromAttacks(), 0);
    // The largest value sits in the middle, so taking merely the first or the last attack would
    // fail. The empty list before it must yield 0.
    for (int range : {2, 4, 0}) {
        MonsterAttack one;
        one.range = range;
        attacks.push_back(one);
    }
    EXPECT_EQ(attack->GetHighestAttackRangeFromAttacks(), 4);
}

TEST(CharacterAttackControllerTest, AnAttackOnADeadOrMissingTargetIsRefused) {
    BattleHarness h;
    // At (5,4) the Slime is a diagonal neighbour of the player and within reach of either weapon,
    // so the refusals below come from the target's state and not from distance.
    Fight(h, ModelKind::MonsterRig, 5, 4);
    h.Player()->characterAttackController->TryToPlayerAttack(nullptr);
    EXPECT_TRUE(Logged(h, "TryToPlayerAttack target is null"));
    h.Enemy(0)->battleState->isDead = true;
    h.Player()->characterAttackController->TryToPlayerAttack(h.Enemy(0));
    EXPECT_TRUE(Logged(h, "Avoid TryToPlayerAttack target is dead!"));
    EXPECT_FALSE(h.Turns()->wasPlayerBaseAttackInCurrentTurn);
}

// The Slime's turn is the running one, without its AI having acted.
void EnemyTurnWithoutItsAi(BattleHarness& h) {
    // The enemy's turn starts inside EndPlayerTurn, so the AI has to be detached before that call
    // and can be put back right after it. The saved pointer must stay valid while the field is
    // empty, which relies on the field not owning the AI.
    EnemyAi* ai = h.Enemy(0)->enemyAi.get();
    h.Enemy(0)->enemyAi = nullptr;
    h.Turns()->EndPlayerTurn();
    h.Enemy(0)->enemyAi = ai;
}

TEST(CharacterAttackControllerTest, AMonsterAttackFacesItsTargetAndHandsTheRestToTheBrain) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.ClearInnerObstacles();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    h.Enemy(0)->characterMovement->TeleportTo(h.Node(6, 4)->worldPosition);
    EnemyTurnWithoutItsAi(h);
    CharacterAttackController* attack = h.Enemy(0)->characterAttackController.get();
    BattleState* state = h.Enemy(0)->battleState.get();
    bool ran = false;
    // The callback is the caller's next step. It runs here in place of ending the turn, which is
    // why the turn must still be the enemy's afterwards.
    attack->TryToMonsterAttack(h.Player(), [&] { ran = true; });
    EXPECT_EQ(state->currentTarget.get(), h.Player()->battleCharacter.get());
    // The player stands to the left; a monster rig faces left by a positive scale.
    EXPECT_GT(ScaleX(h.Enemy(0)), 0);
    // A monster without attacks is done at once and goes on with its caller's step.
    EXPECT_TRUE(h.RunUntil([&] { return ran; }, 1));
    EXPECT_FALSE(h.Turns()->IsPlayerTurn());

    // No target: the enemy turn ends instead.
    ran = false;
    // With a single enemy the next turn is the player's, so the ending shows as soon as the call
    // returns, without a step. The callback is dropped, because the turn it would continue is
    // over.
    attack->TryToMonsterAttack(nullptr, [&] { ran = true; });
    EXPECT_TRUE(h.Turns()->IsPlayerTurn());
    EXPECT_FALSE(ran);
}

TEST(CharacterAttackControllerTest, InAPartyBattleAMonsterAttacksOnlyWhenTheRoomNamesTheLocalPlayer) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    // Set after an ordinary start, so the battle is set up as a solo one and the attack meets the
    // flag when it is called. The refusal has to come before the target is stored, hence the null
    // currentTarget below.
    h.CurrentEncounter()->isMultiplayerBattle = true;
    bool ran = false;
    h.Enemy(0)->characterAttackController->TryToMonsterAttack(h.Player(), [&] { ran = true; });
    h.RunFor(0.2f);
    // This room never names the local player.
    EXPECT_TRUE(Logged(h, "Break! Not player turn"));
    EXPECT_EQ(h.Enemy(0)->battleState->currentTarget.get(), nullptr);
    EXPECT_FALSE(ran);
}

TEST(CharacterAttackControllerTest, WithoutAStepAsideTheRoamRunsItsCallbackAtOnce) {
    struct Case {
        const char* what;
        std::function<void(BattleHarness&)> before;
        // Whether the 25 % roll was drawn.
        bool rolled;
    } cases[] = {
        {"no current target", [](BattleHarness&) {}, false},
        {"the current target out of reach",
         [](BattleHarness& h) {
             h.Enemy(0)->characterMovement->TeleportTo(h.Node(4, 6)->worldPosition);
             h.Enemy(0)->battleState->currentTarget = h.Player()->battleCharacter.get();
         },
         true},
        {"every cell around the target taken",
         [](BattleHarness& h) {
             h.Enemy(0)->battleState->currentTarget = h.Player()->battleCharacter.get();
             // Blocks seven of the eight neighbours of the player's cell (4,3). The one left out,
             // dx 0 and dy 1, is (4,4), where the monster itself stands.
             for (int dx = -1; dx <= 1; ++dx)
                 for (int dy = -1; dy <= 1; ++dy)
                     if ((dx || dy) && !(dx == 0 && dy == 1)) h.Block(4 + dx, 3 + dy);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        Fight(h, ModelKind::MonsterRig, 4, 4);
        c.before(h);
        // The seed whose first roll steps aside.
        uint64_t seed = 1;
        // A first roll below 0.25 would choose to step aside, so an immediate callback can't be
        // put down to an unlucky roll. Testing a seed uses up its first value, so the generator is
        // seeded again before the call.
        while (true) {
            BattleRandom::Seed(seed);
            if (BattleRandom::Gameplay().Value() < 0.25f) break;
            ++seed;
        }
        BattleRandom::Seed(seed);
        int calls = 0;
        h.Enemy(0)->characterAttackController->TryToRoam([&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(h.Enemy(0)->characterMovement->isMoving);
        // The next value reveals how many rolls TryToRoam drew. After reseeding, it must equal the
        // seed's first value if none was drawn and the second if one was; an extra roll would
        // shift it and fail.
        float next = BattleRandom::Gameplay().Value();
        BattleRandom::Seed(seed);
        if (c.rolled) BattleRandom::Gameplay().Value();
        EXPECT_EQ(next, BattleRandom::Gameplay().Value());
    }
}

TEST(CharacterAttackControllerTest, TheIdlePlayerFacingItsEnemyStepsAsideOnlyInLineWithIt) {
    for (bool faceOff : {true, false}) {
        SCOPED_TRACE(faceOff);
        BattleHarness h;
        Fight(h, ModelKind::MonsterRig, 5, 5);
        h.Idle()->isIdleBattle = true;
        h.Idle()->useFaceToEnemy = faceOff;
        CharacterBaseController* player = h.Player();
        player->battleState->currentTarget = h.Enemy(0)->battleCharacter.get();
        int steps = 0, diagonal = 0;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            // Every seed starts from the same cell, diagonal to the enemy at (5,5), so an earlier
            // step has no influence on the next one.
            player->characterMovement->TeleportTo(h.Node(4, 4)->worldPosition);
            BattleRandom::Seed(seed);
            bool done = false;
            player->characterAttackController->TryToRoam([&] { done = true; });
            // No movement means this seed produced no step aside, so it counts for neither total.
            if (!player->characterMovement->isMoving) continue;
            ++steps;
            // The walk must finish before the next teleport, and before done, which the callback
            // captures by reference, goes out of scope.
            ASSERT_TRUE(h.RunUntil([&] { return done; }, 2));
            engine::Vector3 d = player->transform().position() - h.Enemy(0)->transform().position();
            // Apart on both axes means out of line with the enemy. Ending on (4,5) leaves a gap in
            // x alone, while (4,6) is one cell off in x and in y and counts as diagonal.
            if (std::abs(d.x) > 0.5f && std::abs(d.y) > 0.5f) ++diagonal;
        }
        // Guards the check for zero diagonals, which would pass without meaning if hardly a step
        // had been taken.
        EXPECT_GT(steps, 5);
        if (faceOff) {
            EXPECT_EQ(diagonal, 0);
        } else {
            EXPECT_GT(diagonal, 0);
        }
    }
}

TEST(CharacterAttackControllerTest, TheAfterAttackWindowOffersTheRunOutUntilTheTurnEnds) {
    BattleHarness h;
    Fight(h, ModelKind::MonsterRig, 5, 4);
    BattleMultiActionButton* button = h.Battle()->autoBattleManager->BattleMultiActionButton();
    // The Slime's turn is left to the test once the player's is over.
    h.Enemy(0)->enemyAi = nullptr;
    uint64_t serial = h.Turns()->turnSerial;
    h.Player()->characterAttackController->TryToPlayerAttack(h.Enemy(0));
    EXPECT_EQ(button->CurrentType(), BattleMultiActionButtonType::BaseAttack);
    // The window is open at 0.6 s, with the button untapped and unlocked and the turn unlocked so
    // that the player can still act. By 1.6 s the turn has passed on, and the button is back to
    // BaseAttack and locked.
    h.RunFor(0.6f);
    EXPECT_EQ(button->CurrentType(), BattleMultiActionButtonType::RunOut);
    EXPECT_FALSE(button->wasTapped);
    EXPECT_FALSE(button->isLocked);
    EXPECT_FALSE(h.Turns()->IsPlayerTurnLocked());
    h.RunFor(1.0f);
    EXPECT_NE(h.Turns()->turnSerial, serial);
    EXPECT_FALSE(h.Turns()->IsPlayerTurn());
    EXPECT_EQ(button->CurrentType(), BattleMultiActionButtonType::BaseAttack);
    EXPECT_TRUE(button->isLocked);
}

TEST(CharacterAttackControllerTest, InIdlePlayAWalkStartedInTheWindowOutlastsItsCountdownAndEndsTheTurn) {
    BattleHarness h;
    Fight(h, ModelKind::MonsterRig, 5, 4);
    h.Idle()->isIdleBattle = true;
    h.Enemy(0)->enemyAi = nullptr;
    uint64_t serial = h.Turns()->turnSerial;
    h.Player()->characterAttackController->TryToPlayerAttack(h.Enemy(0));
    // The idle window opens after 0.1 s; the dash its tap starts is stood in for by a walk of
    // five cells (0.5 s at the idle pace), longer than the 0.25 s countdown.
    h.RunFor(0.12f);
    ASSERT_EQ(h.Battle()->autoBattleManager->BattleMultiActionButton()->CurrentType(),
              BattleMultiActionButtonType::RunOut);
    // Started once the window is known to be open. With no callback given, the walk itself can't
    // be what ends the turn; the attack routine has to notice that the movement is over.
    ASSERT_TRUE(h.Player()->characterMovement->MoveTo(h.Node(4, 9)->worldPosition, nullptr));
    // This reaches about 0.47 s after the attack, past the 0.35 s at which the window's countdown
    // alone would have ended the turn.
    h.RunFor(0.35f);
    EXPECT_TRUE(h.Player()->characterMovement->isMoving);
    EXPECT_EQ(h.Turns()->turnSerial, serial);
    ASSERT_TRUE(h.RunUntil([&] { return !h.Player()->characterMovement->isMoving; }, 2));
    ASSERT_TRUE(h.RunUntil([&] { return h.Turns()->turnSerial != serial; }, 1));
    // Arriving on the target cell shows that the turn's end did not cut the walk short.
    EXPECT_EQ(h.Grid()->GetNodeFromWorldPosition(h.Player()->transform().position()), h.Node(4, 9));
}

TEST(CharacterCameraFollowTest, CoversAnEighthOfTheRemainingDistancePerFrameAndKeepsItsDepth) {
    engine::testing::TestEngine test;
    auto* avatar = engine::GameObject::Create("avatar");
    avatar->transform().SetPosition(engine::Vector3(8, 16, 3));
    auto* camera = engine::GameObject::Create("camera");
    camera->transform().SetPosition(engine::Vector3(0, 0, -10));
    auto* follow = camera->AddComponent<CharacterCameraFollow>();
    follow->player = avatar;
    // Avatar plus offset gives (8, 8, 8). The z parts are non-zero on purpose: if they leaked into
    // the movement, the camera's depth would leave -10.
    follow->offset = engine::Vector3(0, -8, 5);
    test.Step();
    // Toward (8, 8): an eighth of it per frame.
    engine::Vector3 at = camera->transform().position();
    EXPECT_NEAR(at.x, 1, 1e-5f);
    EXPECT_NEAR(at.y, 1, 1e-5f);
    EXPECT_EQ(at.z, -10);
    test.Step();
    at = camera->transform().position();
    // The step shrinks with the distance left: after the first frame 7 units remain in x, so the
    // second adds 7/8 and reaches 1.875.
    EXPECT_NEAR(at.x, 1 + 7.0f / 8, 1e-5f);
    EXPECT_EQ(at.z, -10);
}

}  // namespace
}  // namespace game::testing
