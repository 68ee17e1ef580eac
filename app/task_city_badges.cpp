/*
 * Builds two badge widgets under the given city view; the first is named after its creation, the
 * second through its prefab call.
 */
#include "app/task_city_badges.h"

#include "app/city_badge_widget.h"
#include "world/collect_items_task_badge_widget.h"

namespace game {

void AddTaskCityBadges(engine::GameObject& cityView) {
    CityBadgeWidgetPrefab(&cityView, CityBadgeType::HuntingTask)->SetName("huntingTasksBadge");
    CollectItemsTaskBadgeWidgetPrefab(&cityView, "collectItemsTaskBadgeWidget");
}

}  // namespace game
