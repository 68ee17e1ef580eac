#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "net/character_entity.h"

#include <vector>

namespace game {

class MapStagePointWidget;
class WorldDungeonWidget;
class WorldPvpPlayerCamp;

// The stage points of one location screen, with its camp slots and dungeon entrance.
class MapStagePointsController : public engine::Component {
public:
    // One point per expedition group of the location, in the location's order.
    std::vector<engine::Ref<MapStagePointWidget>> stages_1;
    std::vector<engine::Ref<WorldPvpPlayerCamp>> pvpPlayerCamps;
    engine::Ref<WorldDungeonWidget> worldDungeonWidget;
    // The points in use, set from `stages_1` by Init.
    std::vector<engine::Ref<MapStagePointWidget>> mapStagePointWidgets;
    float animationDuration = 0.5f;
    float delayBetweenPoints = 0.2f;

    // Fills every point with its group of the character's location and plays the intro.
    void Init();
    void HideAllPvpCamps();
    // Camp slot i shows character i, for as many as there are both.
    void RenderPlayerPvpCamps(const std::vector<CharacterEntity>& characterEntities);
    void RefreshActiveMapStagePointBadges();
    void HardRefreshActiveMapStagePointBadges();
};

}  // namespace game
