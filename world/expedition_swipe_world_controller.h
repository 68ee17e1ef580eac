#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <memory>

namespace game {

class ExpeditionWidget;
class MapStagePointsController;
struct ExpeditionGroupTemplate;
struct SwipeWorldLocationTemplate;

// The expedition view of one location: its stage points and the card they preview.
class ExpeditionSwipeWorldController : public engine::Component {
public:
    static constexpr float InitDelaySeconds = 0.05f;

    engine::Ref<ExpeditionWidget> expeditionWidget;
    engine::Ref<MapStagePointsController> mapStagePointsController;
    std::shared_ptr<const ExpeditionGroupTemplate> currentExpeditionGroupTemplate;

    // Run each time the location's screen is switched on: camps hidden, this view made the
    // current one, the points laid out a moment later.
    void SetInfo();
    // Fills the card with the group and opens the preview.
    void PreviewExpedition(std::shared_ptr<const ExpeditionGroupTemplate> expeditionGroupTemplate);
};

// "ExpeditionSwipeWorldController" with its "mapStagePointsController": one point per group of
// `location` ("stages_1{i}"), five camp slots ("pvpPlayerCamps{i}") and "worldDungeonWidget".
ExpeditionSwipeWorldController* ExpeditionSwipeWorldControllerPrefab(engine::GameObject* parent,
                                                                     const SwipeWorldLocationTemplate* location,
                                                                     ExpeditionWidget* card);

}  // namespace game
