/*
 * Fills the city view with one badge per merchant and multi-merchant in the content, then one each
 * for the daily merchant, the depot and the market.
 */
#include "app/economy_city_badges.h"

#include <string>

#include "app/city_badge_widget.h"
#include "model/editor_content.h"

namespace game {

namespace {

// The prefab names its object "OnTap", so the badge is renamed here. The component comes back so
// that the caller can attach a template.
CityBadgeWidget* AddBadge(engine::GameObject& cityView, CityBadgeType type, const std::string& name) {
    auto* object = CityBadgeWidgetPrefab(&cityView, type);
    object->SetName(name);
    return object->GetComponent<CityBadgeWidget>();
}

}  // namespace

void AddEconomyCityBadges(engine::GameObject& cityView, const MerchantsContent& merchants) {
    for (size_t i = 0; i < merchants.merchants.size(); ++i)
        AddBadge(cityView, CityBadgeType::Merchant, "merchantBadge" + std::to_string(i))->merchantsTemplate =
            merchants.merchants[i];
    for (size_t i = 0; i < merchants.multiMerchants.size(); ++i)
        AddBadge(cityView, CityBadgeType::MultiMerchant, "multiMerchantBadge" + std::to_string(i))
            ->multiMerchantTemplate = merchants.multiMerchants[i];
    // These three carry no template, since OnTap reads none for their types.
    AddBadge(cityView, CityBadgeType::DailyMerchant, "dailyMerchantBadge");
    AddBadge(cityView, CityBadgeType::Depot, "depotBadge");
    AddBadge(cityView, CityBadgeType::PlayerMarket, "marketBadge");
}

}  // namespace game
