#pragma once
#include "engine/rig/character_rig.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game {

// The front view's sprite collection of the four-direction character rig, by sprite name; item
// templates name their sprite in these lists through `spriteName`.
struct CharacterRigSpriteNames {
    std::vector<std::string> armor;
    std::vector<std::string> meleeWeapon1H;
    std::vector<std::string> meleeWeapon2H;
    std::vector<std::string> bow;
    std::vector<std::string> crossbow;
    std::vector<std::string> shield;
    std::vector<std::string> hair;

    // The collection a rig figure wears.
    std::shared_ptr<const engine::SpriteCollection> ToSpriteCollection() const;
};
BOOST_DESCRIBE_STRUCT(CharacterRigSpriteNames, (), (armor, meleeWeapon1H, meleeWeapon2H, bow, crossbow, shield, hair))

}  // namespace game
