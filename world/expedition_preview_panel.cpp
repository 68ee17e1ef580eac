/*
 * Builds the preview panel with its tutorial button and expedition card, and brings the map's
 * stage point badges up to date when the panel closes.
 */
#include "world/expedition_preview_panel.h"

#include "ui/build_panel.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "world/expedition_swipe_world_controller.h"
#include "world/expedition_widget.h"
#include "world/map_stage_points_controller.h"

namespace game {

void ExpeditionPreviewPanel::Close() {
    UiPanel::Close();
    // The controller is a static reference that may be empty, as may its stage points; in either
    // case the panel just closes.
    auto* controller = UiController::currentExpeditionSwipeWorldController.get();
    if (auto* points = controller ? controller->mapStagePointsController.get() : nullptr)
        points->RefreshActiveMapStagePointBadges();
}

void ExpeditionPreviewPanel::HandleOpenTutorialExpedition() {
    if (auto* hub = PopupController::Instance()) hub->ShowTutorialExpeditionPopup();
}

// The card is the return value, so the panel itself comes back through `panel`, which may be null
// when the caller has no use for it.
ExpeditionWidget* ExpeditionPreviewPanelPrefab(engine::GameObject* parent, ExpeditionPreviewPanel** panel) {
    auto* preview = BuildPanel<ExpeditionPreviewPanel>(parent, "expeditionPreviewPanel");
    if (panel) *panel = preview;
    engine::Ref<ExpeditionPreviewPanel> self(preview);
    engine::GameObject::Create("HandleOpenTutorialExpedition", preview->gameObject())
        ->AddComponent<engine::Button>()
        ->onClick.AddListener([self] {
            if (auto* p = self.get()) p->HandleOpenTutorialExpedition();
        });
    return ExpeditionWidgetPrefab(preview->gameObject());
}

}  // namespace game
