#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

#include <vector>

namespace game {

class GridManager;
class ZanthLifePlayerStore;
class ZanthLifeSpawnerManager;
class ZanthLifeUiManager;

// The idle-life map scene's manager: builds the map when the scene starts, places the own avatar
// and asks the room who else is there. The first that starts keeps the instance.
class ZanthLifeManager : public engine::Component, public engine::FirstLivingInstanceWins<ZanthLifeManager> {
public:
    // The scene's interface, shown at start.
    engine::Ref<engine::GameObject> ui;
    std::vector<engine::Ref<ZanthLifePlayerStore>> stores;
    // The map's grid, in life-map mode.
    engine::Ref<GridManager> gridManager;
    engine::Ref<ZanthLifeSpawnerManager> spawnerManager;
    engine::Ref<ZanthLifeUiManager> uiManager;

    // Shows the accessible cells around the player's figure, within 10 cells.
    void FreeMoving();
    // Asks the room for the players already on the map; the answer spawns them.
    void GetZlPlayers();

    static constexpr int FreeMovingDistance = 10;

protected:
    void OnStart() override;
};

}  // namespace game
