#pragma once
#include "battle/character_animator_type.h"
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
    // The animation played last: "attack" or "dead"; empty before any.
    std::string currentAnimation;
    int attackAnimations = 0;

    void AnimateAttack() {
        currentAnimation = "attack";
        attackAnimations += 1;
    }
    void AnimateDead() { currentAnimation = "dead"; }
};

}  // namespace game
