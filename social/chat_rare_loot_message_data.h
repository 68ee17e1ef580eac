#pragma once
#include "model/rarity.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The data of a rare-loot chat line.
struct ChatRareLootMessageData {
    int itemId = 0;
    Rarity rarity = Rarity::Common;
    // The rolled bonus slug.
    std::string rarityEffect;
};
BOOST_DESCRIBE_STRUCT(ChatRareLootMessageData, (), (itemId, rarity, rarityEffect))

}  // namespace game
