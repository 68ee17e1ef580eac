#pragma once
#include <memory>
#include <utility>

#include "ui/ui_panel.h"

namespace game {

struct MerchantsTemplate;

// One city merchant and its goods.
class MerchantPanel : public UiPanel {
public:
    // Fills the merchant and its goods and opens the panel.
    virtual void SetInfo(std::shared_ptr<const MerchantsTemplate> merchantsTemplate) {
        currentTemplate = std::move(merchantsTemplate);
        Open();
    }

    std::shared_ptr<const MerchantsTemplate> currentTemplate;
};

}  // namespace game
