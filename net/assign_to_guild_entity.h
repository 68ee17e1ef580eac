#pragma once
#include "model/guild.h"

#include <boost/describe/class.hpp>

namespace game {

// The reply of "guild/assign-to-guild": the guild the server chose.
struct AssignToGuildEntity {
    Guild result = Guild::None;
};
BOOST_DESCRIBE_STRUCT(AssignToGuildEntity, (), (result))

}  // namespace game
