#pragma once
#include "engine/core/game_object.h"

namespace game {

struct MerchantsContent;

// The city's economy badges under `cityView`, each a city badge named after what it opens:
// "merchantBadge0", "merchantBadge1", … (the content's merchants in order, with their
// templates), "multiMerchantBadge0", … (the multi-merchants), "dailyMerchantBadge",
// "depotBadge" and "marketBadge".
void AddEconomyCityBadges(engine::GameObject& cityView, const MerchantsContent& merchants);

}  // namespace game
