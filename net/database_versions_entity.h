#pragma once
#include <boost/describe/class.hpp>

namespace game {

// Versions of the downloadable content files ("database/versions"); also the form in which
// the cached versions are compared.
struct DatabaseVersionsEntity {
    // Covers "items.json" and "server-item-prices.json".
    int items = 0;
    int monsters = 0;
    int spells = 0;
};
BOOST_DESCRIBE_STRUCT(DatabaseVersionsEntity, (), (items, monsters, spells))

}  // namespace game
