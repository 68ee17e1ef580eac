#pragma once
#include <boost/describe/class.hpp>

#include <string>

#include "engine/core/date_time.h"

namespace game {

// The reply of "system/healthcheck".
struct HealthcheckEntity {
    // The server's status word.
    std::string status;
    bool isMaintenance = false;
    // The server's time of the reply.
    engine::DateTime timestamp;
};
BOOST_DESCRIBE_STRUCT(HealthcheckEntity, (), (status, isMaintenance, timestamp))

}  // namespace game
