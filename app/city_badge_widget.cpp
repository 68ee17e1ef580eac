/*
 * Turns a tap on a city badge into opening the screen that its type selects. The prefab stores the
 * type and connects the button, while a merchant or multi-merchant badge also needs its template
 * set by whoever builds it. Screens are looked up at the moment of the tap, so a badge keeps no
 * link to a panel that may not be in the scene.
 */
#include "app/city_badge_widget.h"

#include "economy/daily_merchant_manager.h"
#include "economy/depot_panel.h"
#include "economy/market_panel.h"
#include "economy/merchant_panel.h"
#include "economy/multi_merchant_panel.h"
#include "engine/ui/button.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "world/hunting_tasks_panel.h"

namespace game {

void CityBadgeWidget::OnTap() {
    // May be null, so each case that uses it checks first the registry and then the panel; if
    // either is absent the tap does nothing.
    auto* registry = UiController::Instance();
    switch (type) {
        case CityBadgeType::None: break;
        case CityBadgeType::Merchant:
            if (auto* p = registry ? registry->merchantPanel.get() : nullptr) p->SetInfo(merchantsTemplate);
            break;
        case CityBadgeType::HuntingTask:
            if (auto* p = registry ? registry->huntingTasksPanel.get() : nullptr) p->SetInfo();
            break;
        case CityBadgeType::MultiMerchant:
            if (auto* p = registry ? registry->multiMerchantPanel.get() : nullptr) p->SetInfo(multiMerchantTemplate);
            break;
        case CityBadgeType::DailyMerchant: {
            // OnTap is a plain function and cannot await, so the task is detached and the tap
            // returns at once.
            engine::Detach(DailyMerchantManager::RenderDailyMerchant());
            break;
        }
        case CityBadgeType::Depot:
            if (auto* p = registry ? registry->depotPanel.get() : nullptr) p->SetInfo();
            break;
        case CityBadgeType::ZanthLife:
            if (auto* hub = PopupController::Instance()) hub->ShowZanthLifePopup();
            break;
        case CityBadgeType::PlayerMarket:
            // Started and left to run: the market opens once the own store is loaded.
            if (auto* p = registry ? registry->marketPanel.get() : nullptr) engine::Detach(p->SetInfo(1));
            break;
    }
}

engine::GameObject* CityBadgeWidgetPrefab(engine::GameObject* parent, CityBadgeType type) {
    auto* root = engine::GameObject::Create("OnTap", parent);
    auto* badge = root->AddComponent<CityBadgeWidget>();
    badge->type = type;
    // The listener captures this reference instead of the raw pointer and tests it on every tap.
    engine::Ref<CityBadgeWidget> self(badge);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* b = self.get()) b->OnTap();
    });
    return root;
}

}  // namespace game
