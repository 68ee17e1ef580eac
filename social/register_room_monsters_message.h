#pragma once
#include "social/domain_multiplayer_monster.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// The party's monsters, sent by the party's creator right after making the room.
struct RegisterRoomMonstersMessage {
    std::vector<DomainMultiplayerMonster> monsters;
};
BOOST_DESCRIBE_STRUCT(RegisterRoomMonstersMessage, (), (monsters))

}  // namespace game
