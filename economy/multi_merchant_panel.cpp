/*
 * Shows a group of merchants as a pool of reusable cards. SetInfo hides the whole pool, grows it
 * to the size of the group, then fills and shows one card per entity, so cards left over from a
 * larger group stay hidden. The open button of a card closes this panel and hands its merchant to
 * the merchant panel registered with UiController.
 */
#include "economy/multi_merchant_panel.h"

#include "economy/merchant_panel.h"
#include "economy/multi_merchant_template.h"
#include "engine/core/game_object.h"
#include "ui/info_title_widget.h"
#include "ui/locked_by_level_widget.h"
#include "ui/ui_controller.h"

#include <string>

namespace game {

void MultiMerchantPanel::HideAllWidgets() {
    for (auto& card : infoTitleWidgets)
        if (auto* c = card.get()) c->gameObject()->SetActive(false);
}

InfoTitleWidget* MultiMerchantPanel::AddCard() {
    engine::GameObject* parent = gameObject();
    // Without a scroll view or its content object, the card goes straight under the panel.
    if (auto* scroll = scrollRect.get())
        if (auto* content = scroll->content.get()) parent = content;
    auto* object = InfoTitleWidgetPrefab(parent, 0);
    // The size is read before the card is appended, so the first card gets number 0.
    object->SetName("infoTitleWidgets" + std::to_string(infoTitleWidgets.size()));
    object->SetActive(false);
    auto* card = object->GetComponent<InfoTitleWidget>();
    infoTitleWidgets.emplace_back(card);
    return card;
}

void MultiMerchantPanel::SetInfo(std::shared_ptr<const MultiMerchantTemplate> multiMerchantTemplate) {
    currentTemplate = std::move(multiMerchantTemplate);
    HideAllWidgets();
    const auto entities = currentTemplate ? currentTemplate->entities : std::vector<MultiMerchantEntity>{};
    while (infoTitleWidgets.size() < entities.size()) AddCard();
    // The button callback outlives this call: it holds a Ref that is looked up at the tap, and its
    // own shared pointer to the merchant.
    engine::Ref<MultiMerchantPanel> self(this);
    for (size_t i = 0; i < entities.size(); ++i) {
        auto* card = infoTitleWidgets[i].get();
        if (card == nullptr) continue;
        const MultiMerchantEntity& entity = entities[i];
        auto merchant = entity.merchantsTemplate;
        card->SetFromLevel(entity.fromLevel)
            .SetBackground(entity.background)
            .SetIcon1(entity.icon1)
            .SetIcon2(merchant ? merchant->avatar : std::string())
            .SetTitle(merchant ? merchant->npcName : std::string())
            .SetSubTitle(merchant ? merchant->npcDesc : std::string())
            .ShowOpenButton([self, merchant] {
                if (auto* p = self.get()) p->Close();
                auto* registry = UiController::Instance();
                if (auto* panel = registry ? registry->merchantPanel.get() : nullptr) panel->SetInfo(merchant);
            });
        card->Build();
        // The lock lies over the card: a locked merchant cannot be opened.
        auto* lock = card->lockedByLevelWidget.get();
        // A card without a lock widget can be opened.
        if (auto* open = card->openButton.get())
            open->SetInteractable(lock == nullptr || !lock->gameObject()->activeSelf());
        card->gameObject()->SetActive(true);
    }
    Open();
}

void BuildMultiMerchantPanelParts(MultiMerchantPanel* panel, int cards) {
    for (int i = 0; i < cards; ++i) panel->AddCard();
}

}  // namespace game
