#pragma once
#include <memory>
#include <utility>

#include "ui/ui_panel.h"

namespace game {

struct MultiMerchantTemplate;

// A group of merchants to choose from.
class MultiMerchantPanel : public UiPanel {
public:
    // One tile per merchant of the group, then opens the panel.
    virtual void SetInfo(std::shared_ptr<const MultiMerchantTemplate> multiMerchantTemplate) {
        currentTemplate = std::move(multiMerchantTemplate);
        Open();
    }

    std::shared_ptr<const MultiMerchantTemplate> currentTemplate;
};

}  // namespace game
