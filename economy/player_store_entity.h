#pragma once
#include "economy/player_store_item_entity.h"
#include "engine/core/date_time.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// One player store as the server sends it.
struct PlayerStoreEntity {
    // The owner's character id.
    std::string characterId;
    std::string playerName;
    std::string description;
    engine::DateTime createdAt;
    std::vector<PlayerStoreItemEntity> items;

    // The store of the character being played.
    bool IsPlayerStore() const;
};
BOOST_DESCRIBE_STRUCT(PlayerStoreEntity, (), (characterId, playerName, description, createdAt, items))

}  // namespace game
