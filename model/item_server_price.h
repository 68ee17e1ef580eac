#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// One entry of the item prices content file: the sell price of the item of that name.
struct ItemServerPrice {
    std::string itemName;
    int gold = 0;
};
BOOST_DESCRIBE_STRUCT(ItemServerPrice, (), (itemName, gold))

}  // namespace game
