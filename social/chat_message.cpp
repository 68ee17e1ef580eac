/*
 * Compares the sender with the played character's name; without a played character it is false.
 */
#include "social/chat_message.h"

#include "model/player_character.h"

namespace game {

bool ChatMessage::IsSelfMessage() const {
    const PlayerCharacter* own = PlayerCharacter::Instance();
    return own && from == own->characterName;
}

}  // namespace game
