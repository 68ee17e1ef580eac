#pragma once
#include "engine/core/object.h"
#include "ui/pagination.h"
#include "ui/ui_panel.h"

#include <memory>
#include <vector>

namespace game {

class PaginationWidget;
class SwipeWorld;
class WorldMapLocationWidget;
struct SwipeWorldLocationTemplate;

// The map of every location of the world, twelve to a page: the player jumps to any open one.
class WorldMapPanel : public UiPanel {
public:
    static constexpr const char* InCityText =
        "Currently you are in the City. You need to go outside to open World Map.";
    static constexpr int LocationsPerPage = 12;

    // While the pager is hidden the player is in the city.
    engine::Ref<SwipeWorld> swipeWorld;
    // One badge per location, by location id.
    std::vector<engine::Ref<WorldMapLocationWidget>> worldMapItemWidgets;
    engine::Ref<PaginationWidget> paginationWidget;
    std::unique_ptr<Pagination<std::shared_ptr<const SwipeWorldLocationTemplate>>> pagination;

    // The world map button: refused in the city; otherwise closes an open map, or fills and
    // opens a closed one.
    virtual void ToggleWorldMap();
    // Fills and opens the map wherever the player is.
    void ShowWorldMap();
    void SetInfo();
    void HideAllWidgets();

private:
    void DisplayPage();
};

// The hidden panel "worldMapPanel" with one badge per location ("worldMapItemWidgets{i}") and
// its page control, reading the pager `swipeWorld`.
WorldMapPanel* WorldMapPanelPrefab(engine::GameObject* parent, SwipeWorld* swipeWorld);

}  // namespace game
