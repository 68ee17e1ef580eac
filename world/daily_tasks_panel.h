#pragma once
#include "engine/core/object.h"
#include "ui/ui_panel.h"
#include "world/daily_task_template.h"

#include <functional>
#include <vector>

namespace game {

class InfoTitleWidget;

// The daily task chain: one card per task, the current one with its progress and, once done,
// its claim.
class DailyTasksPanel : public UiPanel {
public:
    std::vector<engine::Ref<InfoTitleWidget>> infoTitleWidgets;

    // Fills a card per task template and opens the panel.
    void SetInfo();
    void HideAllWidgets();
    // The claim of the current task, then the cards again.
    void CompleteTask();
    // What takes the player to where a task of that kind is done; empty for none.
    std::function<void()> OnOpenButtonTap(const DailyTaskTemplate& dailyTaskTemplate);
};

// `cards` cards "infoTitleWidgets0", ... with `itemSlots` item slots each.
void BuildDailyTasksPanelParts(DailyTasksPanel* panel, int cards = 4, int itemSlots = 4);

}  // namespace game
