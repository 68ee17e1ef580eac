#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// The party room's message kinds; the member's name is the message type on the wire.
enum class MultiplayerMessageType : int {
    PlayerJoined = 0,
    PlayerLeaved = 1,
    PlayerIsReadyToBattle = 2,
    EndMultiplayerTurn = 3,
    RegisterRoomMonsters = 4,
    BattleMessage = 5,
    PlayerReadyStateInLobby = 6,
    HandlePlay = 7,
    GetPlayers = 8,
    GetMonsters = 9,
    GetCurrentTurn = 10,
    ControlMonster = 11,
    EndControlMonster = 12,
    GetMonstersState = 13,
    GetPartyTime = 14,
};
BOOST_DESCRIBE_ENUM(MultiplayerMessageType, PlayerJoined, PlayerLeaved, PlayerIsReadyToBattle, EndMultiplayerTurn,
                    RegisterRoomMonsters, BattleMessage, PlayerReadyStateInLobby, HandlePlay, GetPlayers,
                    GetMonsters, GetCurrentTurn, ControlMonster, EndControlMonster, GetMonstersState, GetPartyTime)

}  // namespace game
