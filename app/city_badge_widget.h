#pragma once
#include "engine/core/component.h"

#include <boost/describe/enum.hpp>

#include <memory>

namespace game {

struct MerchantsTemplate;
struct MultiMerchantTemplate;

enum class CityBadgeType : int {
    None = 0,
    Merchant = 1,
    HuntingTask = 2,
    MultiMerchant = 3,
    DailyMerchant = 4,
    Depot = 5,
    ZanthLife = 6,
    PlayerMarket = 7,
};
BOOST_DESCRIBE_ENUM(CityBadgeType, None, Merchant, HuntingTask, MultiMerchant, DailyMerchant, Depot, ZanthLife,
                    PlayerMarket)

// A tap target in the city: a merchant, the hunting tasks, the depot, the market, the life map.
class CityBadgeWidget : public engine::Component {
public:
    CityBadgeType type = CityBadgeType::None;
    std::shared_ptr<const MerchantsTemplate> merchantsTemplate;
    std::shared_ptr<const MultiMerchantTemplate> multiMerchantTemplate;

    void OnTap();
};

// A badge named "OnTap" after what its button runs.
engine::GameObject* CityBadgeWidgetPrefab(engine::GameObject* parent, CityBadgeType type);

}  // namespace game
