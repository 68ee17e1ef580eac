#include "battle/battle_state.h"

#include "model/ai_player.h"

namespace game {

std::string BattleState::GetDisplayName() const {
    if (aiPlayer) return aiPlayer->battleDisplayName;
    if (isMultiplayerPlayer) return multiplayerName;
    return name;
}

}  // namespace game
