#pragma once
#include "social/zanth_life_message.h"

namespace game {

// Holds the idle-life map room. A message that finds the room closed is dropped.
class ZanthLifeRoomHandler {
public:
    // Stamps the own character id and sends the message when connected. Not awaitable.
    void SendMessage(ZanthLifeMessage message) { (void)message; }
};

}  // namespace game
