#pragma once
#include <string>

#include "engine/core/math.h"
#include "social/chat_rare_loot_message_data.h"

namespace game {

// The pieces a rare-loot line shows, the same in the chat rows and the mini chat.
struct ChatRareLootText {
    // The translation of "Has acquired".
    std::string acquired;
    // Eight upper-case hex digits: red, green, blue, alpha, each channel times 255 cut to a byte.
    std::string colorHex;
    // The rarity's member name.
    std::string rarityName;
    // The bonus prefix ("Chained", ...), or empty.
    std::string bonusPrefix;
    // Empty when the item database does not hold the item.
    std::string itemName;

    static ChatRareLootText From(const ChatRareLootMessageData& data);
    static std::string ColorHex(engine::Color color);
};

}  // namespace game
