#pragma once
#include "model/player_character.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// Names a character in the party battle's turn messages. A new one names the own character
// (none before a character is loaded); a received one is read over that.
struct PlayerCharacterNameIdMessage {
    std::string characterName;
    std::string characterId;

    PlayerCharacterNameIdMessage() {
        if (const auto* own = PlayerCharacter::Instance()) {
            characterName = own->characterName;
            characterId = own->characterId;
        }
    }
};
BOOST_DESCRIBE_STRUCT(PlayerCharacterNameIdMessage, (), (characterName, characterId))

}  // namespace game
