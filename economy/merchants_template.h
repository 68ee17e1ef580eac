#pragma once
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// A city merchant. Its name is its stable key: multi-merchants and city badges name it by it.
struct MerchantsTemplate {
    // Sprite name.
    std::string avatar;
    std::string npcName;
    // Translated when shown.
    std::string npcDesc;
    // Sells only; buys nothing from the player.
    bool onlySeller = false;
    std::vector<std::string> sellingItemNames;
    // The price of the item at the same index of `sellingItemNames`.
    std::vector<int> sellingItemsPrice;
};
BOOST_DESCRIBE_STRUCT(MerchantsTemplate, (), (avatar, npcName, npcDesc, onlySeller, sellingItemNames, sellingItemsPrice))

}  // namespace game
