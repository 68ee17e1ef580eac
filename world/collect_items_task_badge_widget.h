#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <string>

namespace game {

// The city's badge of an available collect-items offer.
class CollectItemsTaskBadgeWidget : public engine::Component {
public:
    engine::Ref<engine::GameObject> wrapper;

    // Shows the badge exactly when an offer is available.
    void TryToInitialize();
    // Hides the badge and opens the offer.
    void OnTap();

protected:
    void OnEnable() override { TryToInitialize(); }
};

// The badge `name` with its "wrapper", which is the button.
CollectItemsTaskBadgeWidget* CollectItemsTaskBadgeWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
