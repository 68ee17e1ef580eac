#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The body of "character/create".
struct NewCharacterEntity {
    std::string characterName;
    // The signed-in account's id.
    std::string accountId;
    // The class as the CharacterProf member's name.
    std::string prof;
    int hairIndex = 0;
    int hairColorIndex = 0;
    // The class's maximum HP and mana at no experience.
    int currentHp = 0;
    int currentMana = 0;
};
BOOST_DESCRIBE_STRUCT(NewCharacterEntity, (),
    (characterName, accountId, prof, hairIndex, hairColorIndex, currentHp, currentMana))

}  // namespace game
