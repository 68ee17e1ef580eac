#pragma once
#include "engine/core/component.h"

namespace game {

// Computer-run companions and PvP opponents of the battle.
class BattleAiPlayersManager : public engine::Component {
public:
    // Places the encounter's companions and PvP opponents; there are none to place here.
    void TryToAddAiPlayers() {}
};

}  // namespace game
