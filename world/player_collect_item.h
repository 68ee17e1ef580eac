#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// An item of the item database, by name, and a quantity.
struct PlayerCollectItem {
    std::string itemName;
    int qty = 0;

    friend bool operator==(const PlayerCollectItem&, const PlayerCollectItem&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerCollectItem, (), (itemName, qty))

}  // namespace game
