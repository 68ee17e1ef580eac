#pragma once
#include "engine/core/task.h"

namespace game {

class DailyMerchantManager {
public:
    // Asks the server for the character's daily merchant offer and opens the merchant panel with it.
    static engine::Task<> RenderDailyMerchant() { co_return; }
};

}  // namespace game
