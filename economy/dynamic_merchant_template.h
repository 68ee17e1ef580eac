#pragma once
#include <string>
#include <vector>

namespace game {

// A merchant put together at run time (the daily merchant) and shown in the merchant panel.
struct DynamicMerchantTemplate {
    // Sprite name.
    std::string avatar;
    std::string npcName;
    // Translated when shown.
    std::string npcDesc;
    std::vector<std::string> sellingItemNames;
    // The price of the item at the same index of `sellingItemNames`.
    std::vector<int> sellingItemsPrice;
};

}  // namespace game
