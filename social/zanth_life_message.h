#pragma once
#include "engine/json/options.h"
#include "social/zanth_life_message_type.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The one message of the idle-life map room, both ways.
struct ZanthLifeMessage {
    // The character the message is about; the handler stamps the own id into what it sends.
    std::string characterId;
    ZanthLifeMessageType type = ZanthLifeMessageType::Join;
    // The payload of the type, as a generic value.
    engine::json::Json objectValue;
};
BOOST_DESCRIBE_STRUCT(ZanthLifeMessage, (), (characterId, type, objectValue))

}  // namespace game
