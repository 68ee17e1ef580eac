/*
 * Ties the shared boost ticker to the experience boost's own counter and icon.
 */
#include "model/exp_boost_manager.h"

#include "model/hp_mana_bar.h"
#include "model/player_character.h"

namespace game {

int& ExpBoostManager::BoostTime(PlayerCharacter& character) const { return character.expBoostTime; }

void ExpBoostManager::ShowIcon(HpManaBar& bar, bool shown) const { bar.ShowExpBoostIcon(shown); }

}  // namespace game
