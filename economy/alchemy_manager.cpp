/*
 * Works out the payout for dissolving a stack as a chain: unit value times quantity gives gold,
 * gold and level give experience, and experience and level give scrolls.
 */
#include "economy/alchemy_manager.h"

#include "engine/core/numbers.h"
#include "model/game_item.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace {

int Saturated(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Quality 3, usable, price 30 gives 15 + 10 + 2 = 27.
int AlchemyManager::CalculateItemBaseValue(const GameItem& item) {
    int64_t value = static_cast<int64_t>(item.quality) * 5;
    if (item.isUsable) value += 10;
    // Single precision on purpose: 30 × 0.05f is exactly 1.5 there, and goes to 2.
    if (item.serverPrice >= 1) value += engine::RoundHalfEven(static_cast<float>(item.serverPrice) * 0.05f);
    return value <= 1 ? 1 : Saturated(value);
}

AlchemyManager::DissolveResult AlchemyManager::CalculateDissolveReward(const GameItem& item, int itemQty,
                                                                       int playerLevel) {
    const int base = CalculateItemBaseValue(item);
    DissolveResult result;
    result.gold = Saturated(static_cast<int64_t>(itemQty) * base);
    result.exp = engine::RoundHalfEven(static_cast<float>(result.gold) * 1.2f * static_cast<float>(playerLevel));
    // Halving drops the remainder, so levels 0 and 1 give a zero divisor. Gold 100 at level 10
    // gives exp 1200 and 4800 / 5000 = 0 scrolls, which the exp > 450 rule lifts to 1.
    const int64_t divisor = static_cast<int64_t>(playerLevel / 2) * 1000;
    result.scrolls = divisor == 0 ? 0 : Saturated(static_cast<int64_t>(result.exp) * 4 / divisor);
    if (result.exp > 450 && result.scrolls == 0) result.scrolls = 1;
    return result;
}

}  // namespace game
