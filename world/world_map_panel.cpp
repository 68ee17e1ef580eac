/*
 * Shows the world's locations page by page on badges that are built once and then reused. SetInfo
 * wraps the database's templates in a new Pagination and draws the current page; after that, page
 * changes reach DisplayPage through the callback. Each location has its own badge, so a page shows
 * its slice of the badges and hides the rest.
 */
#include "world/world_map_panel.h"

#include "engine/core/game_object.h"
#include "model/player_feedback.h"
#include "ui/build_panel.h"
#include "ui/pagination_widget.h"
#include "world/swipe_world.h"
#include "world/swipe_world_database.h"
#include "world/world_map_location_widget.h"

#include <algorithm>
#include <string>

namespace game {

void WorldMapPanel::ToggleWorldMap() {
    auto* world = swipeWorld.get();
    // This check comes before the one for an open map, so with the pager hidden the button only
    // shows the message and does not close the map.
    if (!world || !world->gameObject()->activeSelf()) {
        player_feedback::Toast(InCityText, NotificationType::Error);
        return;
    }
    if (gameObject()->activeSelf()) {
        Close();
        return;
    }
    ShowWorldMap();
}

void WorldMapPanel::ShowWorldMap() {
    SetInfo();
    Open();
}

void WorldMapPanel::SetInfo() {
    HideAllWidgets();
    const SwipeWorldDatabase* database = SwipeWorldDatabase::Instance();
    std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>> all;
    if (database) all = database->templates;
    // Each fill replaces the previous Pagination; without a database the list is empty and no
    // badge is shown.
    pagination = std::make_unique<Pagination<std::shared_ptr<const SwipeWorldLocationTemplate>>>(
        std::move(all), LocationsPerPage, paginationWidget.get());
    engine::Ref<WorldMapPanel> self(this);
    pagination->OnPaginationPageDisplay = [self] {
        if (auto* p = self.get()) p->DisplayPage();
    };
    DisplayPage();
}

void WorldMapPanel::DisplayPage() {
    // Pages use different badges, so those of the page being left would stay visible without this.
    HideAllWidgets();
    if (!pagination) return;
    const int page = pagination->GetCurrentPage();
    const auto items = pagination->GetCurrentPageItems();
    for (size_t k = 0; k < items.size(); ++k) {
        // Turns a place on the page into a location index, with pages counted from zero: the
        // fourth item (k = 3) of page 1 is 1 * 12 + 3 = 15, so it goes to badge 15.
        const size_t i = static_cast<size_t>(page) * LocationsPerPage + k;
        // The map is built with a badge per location; a longer list shows what fits.
        if (i >= worldMapItemWidgets.size()) break;
        auto* badge = worldMapItemWidgets[i].get();
        if (!badge) continue;
        badge->SetInfo(items[k], static_cast<int>(i));
        badge->gameObject()->SetActive(true);
    }
}

void WorldMapPanel::HideAllWidgets() {
    for (auto& ref : worldMapItemWidgets) {
        if (auto* badge = ref.get()) badge->gameObject()->SetActive(false);
    }
}

WorldMapPanel* WorldMapPanelPrefab(engine::GameObject* parent, SwipeWorld* swipeWorld) {
    auto* panel = BuildPanel<WorldMapPanel>(parent, "worldMapPanel");
    panel->swipeWorld = swipeWorld;
    auto* root = panel->gameObject();
    const int count = SwipeWorldDatabase::LocationCount();
    for (int i = 0; i < count; ++i)
        panel->worldMapItemWidgets.push_back(WorldMapLocationWidgetPrefab(root, "worldMapItemWidgets" + std::to_string(i)));
    auto* pager = PaginationWidgetPrefab(root);
    pager->SetName("paginationWidget");
    panel->paginationWidget = pager->GetComponent<PaginationWidget>();
    return panel;
}

}  // namespace game
