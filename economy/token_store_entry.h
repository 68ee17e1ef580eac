#pragma once
#include <boost/describe/class.hpp>

namespace game {

// One card of the token store: an item sold for tokens, so many a day.
struct TokenStoreEntry {
    int gameItemId = 0;
    // Tokens per unit.
    int price = 0;
    // Units the character may buy within the server's window.
    int dailyLimit = 0;
};
BOOST_DESCRIBE_STRUCT(TokenStoreEntry, (), (gameItemId, price, dailyLimit))

}  // namespace game
