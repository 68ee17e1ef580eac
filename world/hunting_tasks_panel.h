#pragma once
#include "engine/core/object.h"
#include "ui/pagination.h"
#include "ui/ui_panel.h"
#include "world/hunting_task_template.h"

#include <memory>
#include <vector>

namespace game {

class HuntingTaskWidget;
class PaginationWidget;

// The hunting tasks offered in the city, five cards a page.
class HuntingTasksPanel : public UiPanel {
public:
    std::vector<engine::Ref<HuntingTaskWidget>> huntingTaskWidgets;
    engine::Ref<PaginationWidget> paginationWidget;
    std::unique_ptr<Pagination<std::shared_ptr<const HuntingTaskTemplate>>> pagination;

    static constexpr int kTasksPerPage = 5;

    // Fills the first page, the tasks in the order of their levels, and opens the panel.
    virtual void SetInfo();
    void HideAllWidgets();

private:
    void DisplayPage();
};

// Five cards "huntingTaskWidgets0".."huntingTaskWidgets4" and the pager "paginationWidget".
void BuildHuntingTasksPanelParts(HuntingTasksPanel* panel, int rewardSlots = 4);

}  // namespace game
