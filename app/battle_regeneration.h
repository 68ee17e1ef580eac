#pragma once

namespace game {

// Hands the food regeneration's gains in a fought battle to the player's battle character,
// which the model's ticker cannot reach. Calling it again changes nothing.
void InstallBattleRegeneration();

}  // namespace game
