#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "model/guild.h"

namespace game {

// The reply of "guild/active-gw": the current guild-war period.
struct ActiveGuildWarTime {
    std::optional<std::string> id;
    engine::DateTime startAt;
    engine::DateTime endAt;
    int durationDays = 0;
    // The guild holding the guild castle; None when nobody does.
    Guild gcOwner = Guild::None;
};
BOOST_DESCRIBE_STRUCT(ActiveGuildWarTime, (), (id, startAt, endAt, durationDays, gcOwner))

}  // namespace game
