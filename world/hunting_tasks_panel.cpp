/*
 * Sorts the hunting tasks by level, splits them into pages and shows the current page on a fixed
 * set of reused cards. SetInfo builds the pagination, whose page callback leads back to
 * DisplayPage. The build function must have filled the cards and the pager first, as SetInfo hands
 * that pager to the pagination.
 */
#include "world/hunting_tasks_panel.h"

#include "engine/core/game_object.h"
#include "ui/pagination_widget.h"
#include "world/hunting_task_database.h"
#include "world/hunting_task_widget.h"

#include <algorithm>

namespace game {

void HuntingTasksPanel::SetInfo() {
    std::vector<std::shared_ptr<const HuntingTaskTemplate>> tasks;
    if (const auto* database = HuntingTaskDatabase::Instance()) tasks = database->templates;
    // Nulls go before the sort, whose comparison dereferences both sides. Tasks of equal level
    // keep the database's order.
    std::erase(tasks, nullptr);
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const auto& a, const auto& b) { return a->fromLevel < b->fromLevel; });
    pagination =
        std::make_unique<Pagination<std::shared_ptr<const HuntingTaskTemplate>>>(std::move(tasks), kTasksPerPage,
                                                                                 paginationWidget.get());
    engine::Ref<HuntingTasksPanel> self(this);
    auto* pager = pagination.get();
    // The callback holds a weak handle and compares pagers, so one left from an earlier SetInfo
    // draws nothing.
    pagination->OnPaginationPageDisplay = [self, pager] {
        if (auto* p = self.get(); p && p->pagination.get() == pager) p->DisplayPage();
    };
    DisplayPage();
    Open();
}

void HuntingTasksPanel::HideAllWidgets() {
    for (const auto& card : huntingTaskWidgets)
        if (auto* c = card.get()) c->gameObject()->SetActive(false);
}

void HuntingTasksPanel::DisplayPage() {
    // Hiding first clears cards a short page leaves unused: with 12 tasks the third page shows
    // cards 0 and 1 only.
    HideAllWidgets();
    if (!pagination) return;
    const auto page = pagination->GetCurrentPageItems();
    for (size_t i = 0; i < page.size() && i < huntingTaskWidgets.size(); ++i) {
        auto* card = huntingTaskWidgets[i].get();
        if (card == nullptr) continue;
        card->SetInfo(page[i]);
        card->gameObject()->SetActive(true);
    }
}

void BuildHuntingTasksPanelParts(HuntingTasksPanel* panel, int rewardSlots) {
    auto* root = panel->gameObject();
    for (int i = 0; i < HuntingTasksPanel::kTasksPerPage; ++i) {
        auto* card = HuntingTaskWidgetPrefab(root, "huntingTaskWidgets" + std::to_string(i), rewardSlots, true);
        card->gameObject()->SetActive(false);
        panel->huntingTaskWidgets.emplace_back(card);
    }
    auto* pager = PaginationWidgetPrefab(root);
    pager->SetName("paginationWidget");
    panel->paginationWidget = pager->GetComponent<PaginationWidget>();
}

}  // namespace game
