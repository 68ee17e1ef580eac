#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// One learnt spell, as the server lists the character's spells both ways.
struct SpellEntity {
    std::string spellName;
};
BOOST_DESCRIBE_STRUCT(SpellEntity, (), (spellName))

}  // namespace game
