#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// One named moment of the character's timers. The time is kept as the text the server stores
// (ISO 8601 local time with seven fraction digits and the offset), so it round-trips unchanged.
struct TimeEntry {
    std::string key;
    std::string time;

    friend bool operator==(const TimeEntry&, const TimeEntry&) = default;
};
BOOST_DESCRIBE_STRUCT(TimeEntry, (), (key, time))

}  // namespace game
