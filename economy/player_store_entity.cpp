/*
 * Decides store ownership by comparing character ids; with no current character the answer is
 * false.
 */
#include "economy/player_store_entity.h"

#include "model/player_character.h"

namespace game {

bool PlayerStoreEntity::IsPlayerStore() const {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character != nullptr && characterId == character->characterId;
}

}  // namespace game
