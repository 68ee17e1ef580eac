#pragma once
#include "engine/core/date_time.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// The character's daily merchant offer.
struct DailyMerchantEntity {
    std::string characterId;
    // The names of the items on offer.
    std::vector<std::string> dailyMerchant;
    // When the offer is renewed.
    engine::DateTime refreshAt;
};
BOOST_DESCRIBE_STRUCT(DailyMerchantEntity, (), (characterId, dailyMerchant, refreshAt))

}  // namespace game
