#pragma once
#include "social/domain_multiplayer_monster.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// The data of a party invite chat line.
struct ChatPartyInviteMessageData {
    // The party to join.
    std::string partyId;
    bool isActive = false;
    // The party's monsters.
    std::vector<DomainMultiplayerMonster> encounter;
};
BOOST_DESCRIBE_STRUCT(ChatPartyInviteMessageData, (), (partyId, isActive, encounter))

}  // namespace game
