#pragma once
#include "engine/core/object.h"
#include "ui/ui_panel.h"

#include <memory>
#include <vector>

namespace game {

class InfoTitleWidget;
struct MultiMerchantTemplate;

// A place with several merchants: one card per merchant, each opening it in the merchant panel
// once the character's level has reached the card's.
class MultiMerchantPanel : public UiPanel {
public:
    // At least one per merchant of the largest group; more are made when a group needs them.
    std::vector<engine::Ref<InfoTitleWidget>> infoTitleWidgets;
    std::shared_ptr<const MultiMerchantTemplate> currentTemplate;

    // One card per merchant of the group, then opens the panel.
    virtual void SetInfo(std::shared_ptr<const MultiMerchantTemplate> multiMerchantTemplate);
    void HideAllWidgets();

    // A new card "infoTitleWidgets{n}" under the panel's list.
    InfoTitleWidget* AddCard();
};

// Adds `cards` cards under the panel's scroll content.
void BuildMultiMerchantPanelParts(MultiMerchantPanel* panel, int cards);

}  // namespace game
