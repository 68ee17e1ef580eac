#pragma once
#include "net/store_limit_entity.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

namespace game {

// The character's token-store purchases of the day.
struct StoreLimitEntityList {
    // None when the reply has none.
    std::optional<std::vector<StoreLimitEntity>> items;
};
BOOST_DESCRIBE_STRUCT(StoreLimitEntityList, (), (items))

}  // namespace game
