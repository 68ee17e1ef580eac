#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// One listing of a player store.
struct PlayerStoreItemEntity {
    // Item id of the items content file.
    int itemId = 0;
    int charges = 0;
    int qty = 0;
    int price = 0;
    int socketId = 0;
    int socketCharges = 0;
    int rarity = 0;
    std::string rarityEffect;
    int qtySold = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerStoreItemEntity, (),
    (itemId, charges, qty, price, socketId, socketCharges, rarity, rarityEffect, qtySold))

}  // namespace game
