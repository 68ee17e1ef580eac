#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// How a monster or character model is animated; the numbers are the battle animator's kinds.
enum class MonsterModelKind {
    // The four-direction character rig, dressed like a character.
    CharacterRig = 1,
    MonsterRig = 2,
    SkeletalMonster = 3,
};
BOOST_DESCRIBE_ENUM(MonsterModelKind, CharacterRig, MonsterRig, SkeletalMonster)

}  // namespace game
