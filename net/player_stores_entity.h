#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

#include "economy/player_store_entity.h"

namespace game {

// The reply of "player-store/{page}": one page of open stores.
struct PlayerStoresEntity {
    std::optional<std::vector<PlayerStoreEntity>> stores;
    // Stores in all pages.
    int totalCount = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerStoresEntity, (), (stores, totalCount))

}  // namespace game
