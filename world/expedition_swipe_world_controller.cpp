/*
 * Ties a location's map points to the expedition card. SetInfo makes this view the one
 * UiController points to and schedules the points' Init; PreviewExpedition stores the picked
 * group, fills the card and then opens the preview panel. The prefab function only builds the
 * objects and leaves initialising the points to SetInfo.
 */
#include "world/expedition_swipe_world_controller.h"

#include "engine/core/game_object.h"
#include "ui/ui_controller.h"
#include "world/expedition_preview_panel.h"
#include "world/expedition_widget.h"
#include "world/map_stage_point_widget.h"
#include "world/map_stage_points_controller.h"
#include "world/swipe_world_location_template.h"
#include "world/world_dungeon_widget.h"
#include "world/world_pvp_player_camp.h"

#include <string>
#include <utility>

namespace game {

namespace {
constexpr int kCampSlots = 5;
}  // namespace

void ExpeditionSwipeWorldController::SetInfo() {
    if (auto* points = mapStagePointsController.get()) points->HideAllPvpCamps();
    UiController::currentExpeditionSwipeWorldController = engine::Ref<ExpeditionSwipeWorldController>(this);
    // The callback holds a Ref rather than a raw pointer and asks it again when it fires, so
    // points destroyed during the delay are skipped.
    engine::Ref<MapStagePointsController> points(mapStagePointsController);
    Invoke(
        [points] {
            if (auto* p = points.get()) p->Init();
        },
        InitDelaySeconds);
}

void ExpeditionSwipeWorldController::PreviewExpedition(
    std::shared_ptr<const ExpeditionGroupTemplate> expeditionGroupTemplate) {
    currentExpeditionGroupTemplate = std::move(expeditionGroupTemplate);
    // The parameter was moved from above, so the card has to be given the member. It is filled
    // before the panel opens.
    if (auto* card = expeditionWidget.get()) card->SetInfo(currentExpeditionGroupTemplate);
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->expeditionPreviewPanel.get() : nullptr) panel->Open();
}

ExpeditionSwipeWorldController* ExpeditionSwipeWorldControllerPrefab(engine::GameObject* parent,
                                                                     const SwipeWorldLocationTemplate* location,
                                                                     ExpeditionWidget* card) {
    auto* root = engine::GameObject::Create("ExpeditionSwipeWorldController", parent);
    auto* controller = root->AddComponent<ExpeditionSwipeWorldController>();
    controller->expeditionWidget = card;
    auto* pointsObject = engine::GameObject::Create("mapStagePointsController", root);
    auto* points = pointsObject->AddComponent<MapStagePointsController>();
    controller->mapStagePointsController = points;
    // A null location counts as zero groups and still yields the camps and the dungeon widget. Two
    // groups give points named stages_10 and stages_11.
    const size_t groups = location ? location->expeditionGroupTemplates.size() : 0;
    for (size_t i = 0; i < groups; ++i)
        points->stages_1.push_back(MapStagePointWidgetPrefab(pointsObject, "stages_1" + std::to_string(i)));
    for (int i = 0; i < kCampSlots; ++i)
        points->pvpPlayerCamps.push_back(WorldPvpPlayerCampPrefab(pointsObject, "pvpPlayerCamps" + std::to_string(i)));
    points->worldDungeonWidget = WorldDungeonWidgetPrefab(pointsObject);
    return controller;
}

}  // namespace game
