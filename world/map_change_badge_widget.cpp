/*
 * Announces a location by its translated name on a badge that a timer on the same object hides
 * again. A hidden badge is activated, while a visible one has its timer restarted by hand, so each
 * announcement gets the full delay.
 */
#include "world/map_change_badge_widget.h"

#include "engine/core/game_object.h"
#include "ui/self_destroy.h"
#include "ui/translation_manager.h"

namespace game {

void MapChangeBadgeWidget::SetInfo(const std::string& mapName) {
    if (auto* text = mapText.get()) text->SetText(TranslationManager::Translate(mapName));
    if (!gameObject()->activeSelf()) {
        // Showing it starts the hide timer.
        gameObject()->SetActive(true);
        return;
    }
    if (auto* timer = selfDestroy.get()) {
        timer->Reset();
        timer->Start();
    }
}

MapChangeBadgeWidget* MapChangeBadgeWidgetPrefab(engine::GameObject* parent, int hideDelay) {
    auto* root = engine::GameObject::Create("mapChangeBadgeWidget", parent, false);
    auto* badge = root->AddComponent<MapChangeBadgeWidget>();
    badge->mapText = engine::GameObject::Create("mapText", root)->AddComponent<engine::Text>();
    auto* timer = root->AddComponent<SelfDestroy>();
    timer->delay = hideDelay;
    // Makes the timer deactivate the badge instead of destroying it, so it can be shown again.
    timer->deActive = true;
    badge->selfDestroy = timer;
    return badge;
}

}  // namespace game
