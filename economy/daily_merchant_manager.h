#pragma once
#include "economy/dynamic_merchant_template.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/core/task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct GameItem;

// The character's personal daily offer: up to four crafting recipes and four pieces of
// equipment below a price cap that grows with the level. The offer lives on the server; the
// client rolls and posts a new one when the server has none.
class DailyMerchantManager {
public:
    // The offer shown last, in offer order; purchases remove from it.
    static std::vector<std::string> currentItemList;
    // Makes the generator of one draw. The game's uses a system-chosen seed; tests fix it.
    static std::function<engine::SystemRandom()> makeGenerator;

    // Fetches the offer, or rolls one when the server has none (or cannot be asked), and
    // shows it in the merchant panel, under the global loader.
    static engine::Task<> RenderDailyMerchant();
    // Rolls a new offer, keeps it as `currentItemList`, posts it without waiting and returns
    // the merchant that shows it.
    static DynamicMerchantTemplate GetMerchantTemplate();
    // Equipment on offer costs at least 1 and less than this.
    static int GetMaxItemPriceByPlayerLevel();
    // `count` distinct items of `sourceList` in random order (all of them when fewer).
    static std::vector<std::shared_ptr<const GameItem>> GetRandomUniqueItems(
        const std::vector<std::shared_ptr<const GameItem>>& sourceList, int count);
    // After a purchase from the offer: one name goes, the rest is posted and the offer shown
    // again.
    static engine::Task<> HandleBuyDailyItem(std::string itemName);

    // The "general" date and time form the offer's renewal is shown in: "12/31/2026 23:59:59".
    static std::string GeneralDateTime(const engine::DateTime& value);
};

}  // namespace game
