#pragma once
#include <boost/describe/class.hpp>

namespace game {

// The reply of claiming or closing a player store. The server hands the gold (and, on close,
// the unsold items) to the owner's depot.
struct ClaimStoreEntity {
    int totalGold = 0;
};
BOOST_DESCRIBE_STRUCT(ClaimStoreEntity, (), (totalGold))

}  // namespace game
