#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include <memory>
#include <string>

namespace game {

class BadgeWidget;
struct ExpeditionGroupTemplate;

// One stage point of a location: whether its group is locked, completed, cooling down or being
// explored, its quest chest and boss, and the running exploration's progress.
class MapStagePointWidget : public engine::Component {
public:
    static constexpr const char* UnlockPreviousText = "Unlock previous location first.";
    static constexpr const char* TooWeakText = "You are too weak. You need {0} level to play this location.";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> iconObject;
    // May be absent: then only the dot is coloured.
    engine::Ref<engine::Image> iconImage;
    std::string normalSprite;
    std::string completedSprite;
    engine::Ref<engine::Image> dotImage;
    engine::Ref<BadgeWidget> badgeProgress;
    engine::Ref<BadgeWidget> badgeQuest;
    engine::Ref<engine::GameObject> bossBadge;
    bool isLocked = false;
    std::shared_ptr<const ExpeditionGroupTemplate> expeditionGroupTemplate;

    void SetInfo(std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate);
    // A full refill with the group stored.
    void HardRefreshBadges();
    // The quest and progress badges and the busy colour.
    void RefreshBadges();
    // An open point previews its group; a locked one says why.
    void OnTap();
};

// A stage point `name` with its icon, dot, badges and tap button ("OnTap").
MapStagePointWidget* MapStagePointWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
