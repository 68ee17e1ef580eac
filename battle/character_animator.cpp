/*
 * Turns a combatant's figure and plays its animations over three kinds of figure: a four-way
 * character rig, and a monster rig and a skeletal monster that are only mirrored left or right.
 * Turning towards a target first reduces the offset to a direction the figure can show, then goes
 * through RotateToDirection, which records it and applies it by type. Once the battle state is
 * marked dead, turning, moving, idling and attacking are all refused, so the death animation is
 * not replaced from here.
 */
#include "battle/character_animator.h"

#include "battle/battle_controller.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/character_base_controller.h"
#include "engine/core/log.h"
#include "model/game_item.h"
#include "model/player_item.h"

#include <cmath>

namespace game {

namespace {

// The only directions the facing code recognises; other vectors must be reduced to one of these
// before a figure can follow them.
const engine::Vector2 Right{1, 0};
const engine::Vector2 Left{-1, 0};
const engine::Vector2 Up{0, 1};
const engine::Vector2 Down{0, -1};

// Directions come from normalised floats: equal when closer than this (squared).
bool Same(engine::Vector2 a, engine::Vector2 b) {
    // Compares squared distances, so 1e-10 means 0.00001 apart: 0.999999 still matches 1, while
    // 0.999 does not.
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

// Down is also the answer for whatever matches none of the others, such as a zero or diagonal
// vector.
engine::RigFacing FacingOf(engine::Vector2 direction) {
    if (Same(direction, Right)) return engine::RigFacing::Right;
    if (Same(direction, Left)) return engine::RigFacing::Left;
    if (Same(direction, Up)) return engine::RigFacing::Up;
    return engine::RigFacing::Down;
}

}  // namespace

// A character without a hub or battle state counts as alive, so it can be animated outside a
// battle.
bool CharacterAnimator::IsDead() const {
    const CharacterBaseController* hub = characterBaseController.get();
    return hub && hub->battleState && hub->battleState->isDead;
}

void CharacterAnimator::RotateToTarget(const engine::Transform* target) {
    if (!target || IsDead()) return;
    engine::Vector3 delta = target->position() - transform().position();
    // Two characters on the same spot have no direction; the length test avoids dividing by zero
    // and gives a zero vector instead.
    float length = delta.Magnitude();
    engine::Vector2 direction =
        length > 0.00001f ? engine::Vector2(delta.x / length, delta.y / length) : engine::Vector2(0, 0);
    // This exact direction lasts only for type None. For the other types RotateToDirection
    // overwrites it below.
    currentDirection = direction;
    if (type == CharacterAnimatorType::CharacterRig) {
        engine::Vector2 facing;
        // The longer axis wins: a target 3 to the right and 4 up gives (0.6, 0.8), so the rig
        // faces Up. An exact diagonal goes to the vertical axis, and a zero direction ends as
        // Down.
        if (std::abs(direction.x) > std::abs(direction.y)) facing = direction.x > 0 ? Right : Left;
        else facing = direction.y > 0 ? Up : Down;
        RotateToDirection(facing);
    } else if (type == CharacterAnimatorType::MonsterRig || type == CharacterAnimatorType::SkeletalMonster) {
        // Monsters have no up or down view, so only the side on which the target stands matters.
        RotateToDirection(CheckLeftOrRight(target));
    }
}

void CharacterAnimator::RotateToDirection(engine::Vector2 direction) {
    if (IsDead()) return;
    // Recorded even when the figure cannot show it. A monster told to face Up keeps its look, but
    // RotateToNextDirection can carry on from there.
    currentDirection = direction;
    switch (type) {
        case CharacterAnimatorType::CharacterRig:
            if (engine::CharacterRig* rig = characterRig.get()) rig->SetFacing(FacingOf(direction));
            break;
        case CharacterAnimatorType::MonsterRig:
            // The monster rig's figures are drawn facing the other way.
            if (Same(direction, Left)) FlipCharacter(Right);
            else if (Same(direction, Right)) FlipCharacter(Left);
            break;
        case CharacterAnimatorType::SkeletalMonster:
            if (Same(direction, Left) || Same(direction, Right)) FlipCharacter(direction);
            break;
        case CharacterAnimatorType::None: break;
    }
}

// Steps clockwise: Right, Down, Left, Up and back to Right. It needs one of these four as the
// current direction; after a zero direction, as when a monster's target has the same x, it only
// logs and nothing turns.
void CharacterAnimator::RotateToNextDirection() {
    if (IsDead()) return;
    if (Same(currentDirection, Right)) RotateToDirection(Down);
    else if (Same(currentDirection, Down)) RotateToDirection(Left);
    else if (Same(currentDirection, Left)) RotateToDirection(Up);
    else if (Same(currentDirection, Up)) RotateToDirection(Right);
    else engine::Log::Info("Invalid current direction");
}

// Zero stands for no side to turn to, on a null target, a dead character or equal x, and
// RotateToDirection then leaves a monster's figure unflipped.
engine::Vector2 CharacterAnimator::CheckLeftOrRight(const engine::Transform* target) const {
    if (!target || IsDead()) return {0, 0};
    float own = transform().position().x;
    float other = target->position().x;
    if (other > own) return Right;
    if (other < own) return Left;
    return {0, 0};
}

void CharacterAnimator::FlipCharacter(engine::Vector2 direction) {
    if (IsDead()) return;
    engine::GameObject* figure = monsterModelObject.get();
    if (!figure) return;
    // Taken by reference, so the changes below act on the figure itself.
    engine::Vector3& scale = figure->transform().localScale;
    // The sign of the x scale is the facing and its size is kept: 1.5 turned left becomes -1.5. A
    // figure already facing that way is left alone, so repeated calls do not flip it back.
    if (direction.x > 0 && scale.x < 0) scale.x = std::abs(scale.x);
    else if (direction.x < 0 && scale.x > 0) scale.x = -std::abs(scale.x);
}

void CharacterAnimator::SetMoveAnimation() {
    if (IsDead()) return;
    currentLoop = "Walk";
    // Each rig that is set gets played, whatever the type, so an unset one is just skipped. The
    // rigs call this movement Run, the skeleton "Walk".
    if (engine::CharacterRig* rig = characterRig.get()) rig->Play(engine::CharacterRigAnimation::Run);
    if (engine::MonsterRig* rig = monsterRig.get()) rig->Play(engine::MonsterRigAnimation::Run);
    if (engine::SkeletalAnimation* skeleton = skeletalAnimation.get()) skeleton->SetAnimation(0, "Walk", true);
}

void CharacterAnimator::SetIdleAnimation() {
    if (IsDead()) return;
    currentLoop = "Idle";
    if (engine::CharacterRig* rig = characterRig.get()) rig->Play(engine::CharacterRigAnimation::Idle);
    if (engine::MonsterRig* rig = monsterRig.get()) rig->Play(engine::MonsterRigAnimation::Idle);
    // The loop flag is true, so the skeleton repeats this until another animation is set on track
    // 0.
    if (engine::SkeletalAnimation* skeleton = skeletalAnimation.get()) skeleton->SetAnimation(0, "Idle", true);
}

void CharacterAnimator::AnimateAttack() {
    if (IsDead()) return;
    currentAnimation = "attack";
    // Counts calls on a living character, including one that finds the skeleton already attacking
    // and starts nothing new.
    attackAnimations += 1;
    switch (type) {
        case CharacterAnimatorType::SkeletalMonster:
            if (engine::SkeletalAnimation* skeleton = skeletalAnimation.get()) {
                // An attack in progress is left to finish rather than restarted from its first
                // frame.
                if (skeleton->CurrentName(0) == "Attack") break;
                auto entry = skeleton->SetAnimation(0, "Attack", false);
                // The callback runs later, so it keeps a reference and looks the skeleton up again
                // instead of holding a raw pointer to something that may be gone.
                engine::Ref<engine::SkeletalAnimation> owner(skeleton);
                entry->onComplete = [owner] {
                    if (engine::SkeletalAnimation* now = owner.get()) now->SetAnimation(0, "Idle", true);
                };
            }
            break;
        case CharacterAnimatorType::MonsterRig:
            if (engine::MonsterRig* rig = monsterRig.get()) rig->Play(engine::MonsterRigAnimation::Attack);
            break;
        case CharacterAnimatorType::CharacterRig:
            if (engine::CharacterRig* rig = characterRig.get()) {
                const CharacterBaseController* hub = characterBaseController.get();
                const BattleState* state = hub ? hub->battleState.get() : nullptr;
                BattleController* controller = BattleController::Instance();
                BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
                // Only the local player can get the bow shot. Any other character on this rig
                // slashes, whatever weapon its state holds.
                bool local = state && states && states->playerBattleState.get() == state;
                const PlayerItem* weapon = state ? state->weaponItem.get() : nullptr;
                // The quantity must be above 0, so a used-up distance weapon falls back to the
                // slash.
                bool bow = local && weapon && weapon->qty > 0 && weapon->gameItem() &&
                           weapon->gameItem()->weaponTypeEnum == WeaponType::Distance;
                rig->Play(bow ? engine::CharacterRigAnimation::BowShot : engine::CharacterRigAnimation::Slash);
            }
            break;
        case CharacterAnimatorType::None: break;
    }
}

// Has no IsDead check, unlike the other animations, because the state may already be marked dead
// when this is called. The skeleton plays it once, without looping.
void CharacterAnimator::AnimateDead() {
    currentAnimation = "dead";
    if (engine::CharacterRig* rig = characterRig.get()) rig->Play(engine::CharacterRigAnimation::Death);
    if (engine::MonsterRig* rig = monsterRig.get()) rig->Play(engine::MonsterRigAnimation::Death);
    if (engine::SkeletalAnimation* skeleton = skeletalAnimation.get()) skeleton->SetAnimation(0, "Dead", false);
}

}  // namespace game
