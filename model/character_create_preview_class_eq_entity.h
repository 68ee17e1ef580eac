#pragma once
#include "model/character_prof.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The gear the character creation screen shows a class in, by item name.
struct CharacterCreatePreviewClassEqEntity {
    CharacterProf characterProf = CharacterProf::None;
    std::string weapon;
    std::string shield;
    std::string armor;
    // Set only for a class shown with a bow.
    std::string bow;
};
BOOST_DESCRIBE_STRUCT(CharacterCreatePreviewClassEqEntity, (), (characterProf, weapon, shield, armor, bow))

}  // namespace game
