#pragma once

namespace game {

// How a character's figure is drawn.
enum class CharacterAnimatorType {
    None = 0,
    // A humanoid figure of the four-direction character rig.
    CharacterRig = 1,
    // A figure of the monster rig.
    MonsterRig = 2,
    // A figure played by the skeletal-animation runtime.
    SkeletalMonster = 3,
};

}  // namespace game
