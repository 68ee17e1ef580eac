#pragma once
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// A monster a party shard may draw.
struct PossibleMonster {
    std::string monsterName;
    // Percent.
    float chance = 0;
    bool isBoss = false;
};
BOOST_DESCRIBE_STRUCT(PossibleMonster, (), (monsterName, chance, isBoss))

// The fight a party shard item opens: the monsters the party lobby draws from.
struct PartyShardItemScript {
    int itemId = 0;
    std::vector<PossibleMonster> possibleMonsters;
};
BOOST_DESCRIBE_STRUCT(PartyShardItemScript, (), (itemId, possibleMonsters))

}  // namespace game
