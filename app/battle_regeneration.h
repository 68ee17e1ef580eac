#pragma once

namespace game {

// Hands the gains of food and of charged items in a fought battle to the player's battle
// character, which the model's tickers cannot reach. Calling it again changes nothing.
void InstallBattleRegeneration();

}  // namespace game
