/*
 * Ties the shared boost ticker to the expedition boost's counter on the character and its icon.
 */
#include "model/expedition_time_boost_manager.h"

#include "model/hp_mana_bar.h"
#include "model/player_character.h"

namespace game {

int& ExpeditionTimeBoostManager::BoostTime(PlayerCharacter& character) const { return character.expeditionBoostTime; }

void ExpeditionTimeBoostManager::ShowIcon(HpManaBar& bar, bool shown) const { bar.ShowExpeditionTimeBoostIcon(shown); }

}  // namespace game
