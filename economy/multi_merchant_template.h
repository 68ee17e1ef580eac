#pragma once
#include "economy/merchants_template.h"
#include "engine/json/properties.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace game {

// One merchant of a multi-merchant, from a character level on.
struct MultiMerchantEntity {
    // Resolved after loading from `merchantsTemplateKey`; none when no merchant has that name.
    std::shared_ptr<const MerchantsTemplate> merchantsTemplate;
    int fromLevel = 0;
    // Sprite names.
    std::string background;
    std::string icon1;
    std::string icon2;
    // The merchant's name, as the content file names it.
    std::string merchantsTemplateKey;
};
BOOST_DESCRIBE_STRUCT(MultiMerchantEntity, (), (fromLevel, background, icon1, icon2))
// The file names the merchant under "template".
inline auto JsonProperties(const MultiMerchantEntity*) {
    return std::tuple{engine::json::Property{"template", &MultiMerchantEntity::merchantsTemplateKey,
                                             [](MultiMerchantEntity& e, std::string key) {
                                                 e.merchantsTemplateKey = std::move(key);
                                             }}};
}

// A city badge that opens several merchants.
struct MultiMerchantTemplate {
    // The stable key scene content names it by.
    std::string key;
    std::vector<MultiMerchantEntity> entities;
};
BOOST_DESCRIBE_STRUCT(MultiMerchantTemplate, (), (key, entities))

}  // namespace game
