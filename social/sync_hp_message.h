/*
 * Carries a current and a maximum HP value, described for reading by field name.
 */
#pragma once
#include <boost/describe/class.hpp>

namespace game {

struct SyncHpMessage {
    int currentHp = 0;
    int maxHp = 0;
};
BOOST_DESCRIBE_STRUCT(SyncHpMessage, (), (currentHp, maxHp))

}  // namespace game
