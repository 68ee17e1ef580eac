#pragma once
#include <boost/describe/class.hpp>

namespace game {

// The reply of "account/has-ban".
struct HasBanEntity {
    bool hasBan = false;
};
BOOST_DESCRIBE_STRUCT(HasBanEntity, (), (hasBan))

}  // namespace game
