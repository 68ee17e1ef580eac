#pragma once
#include "model/character_prof.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A class offered by character creation.
struct CharacterClassTemplate {
    CharacterProf characterProf = CharacterProf::None;
    // Translated when shown.
    std::string description;
};
BOOST_DESCRIBE_STRUCT(CharacterClassTemplate, (), (characterProf, description))

}  // namespace game
