#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A monster of a party as the party room lists it.
struct DomainMultiplayerMonster {
    // The monster's id in the party, used as its battle id.
    std::string uniqId;
    // Key into the monster database.
    std::string monsterName;
    bool isBoss = false;
    bool isAlive = false;

    friend bool operator==(const DomainMultiplayerMonster&, const DomainMultiplayerMonster&) = default;
};
BOOST_DESCRIBE_STRUCT(DomainMultiplayerMonster, (), (uniqId, monsterName, isBoss, isAlive))

}  // namespace game
