#pragma once
#include "model/guild.h"

#include <boost/describe/class.hpp>

namespace game {

// The data of a guild-war result chat line.
struct ChatGuildWarMessageData {
    // The opposing guild.
    Guild targetGuildId = Guild::None;
    int warPoints = 0;
    bool isWin = false;
};
BOOST_DESCRIBE_STRUCT(ChatGuildWarMessageData, (), (targetGuildId, warPoints, isWin))

}  // namespace game
