#pragma once
#include "ui/character_animator_type.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/rig/character_rig.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"

#include <string>

namespace game {

class CharacterBaseController;

// Turns and animates a character's figure, whatever it is drawn with.
class CharacterAnimator : public engine::Component {
public:
    engine::Ref<CharacterBaseController> characterBaseController;
    // Used when the type is CharacterRig.
    engine::Ref<engine::CharacterRig> characterRig;
    // Used when the type is MonsterRig.
    engine::Ref<engine::MonsterRig> monsterRig;
    // The figure whose horizontal scale is flipped for monsters.
    engine::Ref<engine::GameObject> monsterModelObject;
    // Used when the type is SkeletalMonster.
    engine::Ref<engine::SkeletalAnimation> skeletalAnimation;
    CharacterAnimatorType type = CharacterAnimatorType::None;
    // The last facing; down at first.
    engine::Vector2 currentDirection{0, -1};
    // The attack or death played last: "attack" or "dead"; empty before any.
    std::string currentAnimation;
    int attackAnimations = 0;
    // The loop the figure plays while standing or walking: "Idle" or "Walk".
    std::string currentLoop = "Idle";

    // Every operation but AnimateDead leaves a dead figure as it lies.
    void RotateToTarget(const engine::Transform* target);
    void RotateToDirection(engine::Vector2 direction);
    // A quarter turn clockwise as seen from above: right, down, left, up.
    void RotateToNextDirection();
    // Right or left by which side the target lies on; zero when level, without target or dead.
    engine::Vector2 CheckLeftOrRight(const engine::Transform* target) const;
    void FlipCharacter(engine::Vector2 direction);
    void SetMoveAnimation();
    void SetIdleAnimation();
    void AnimateAttack();
    void AnimateDead();

private:
    bool IsDead() const;
};

}  // namespace game
