/*
 * Passes button presses on to the callbacks a pager has bound and shows the page numbers it is
 * given; with no callback bound, a press does nothing.
 */
#include "ui/pagination_widget.h"

#include <fmt/format.h>

#include "engine/ui/button.h"

namespace game {

void PaginationWidget::OnNextPage() {
    if (onNextPage) onNextPage();
}

void PaginationWidget::OnPreviousPage() {
    if (onPrevPage) onPrevPage();
}

void PaginationWidget::UpdatePagesText(int current, int total) {
    // The pager supplies both numbers: 21 items at 10 per page read "1/3" on the first page.
    if (auto* t = totalPagesText.get()) t->SetText(fmt::format("{0}/{1}", current, total));
}

engine::GameObject* PaginationWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("PaginationWidget", parent);
    auto* widget = root->AddComponent<PaginationWidget>();
    widget->totalPagesText = engine::GameObject::Create("totalPagesText", root)->AddComponent<engine::Text>();
    engine::Ref<PaginationWidget> self(widget);
    // The listener calls the widget's method, which reads the callback at each press, so a pager
    // bound later takes effect.
    engine::GameObject::Create("OnPreviousPage", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->OnPreviousPage();
    });
    engine::GameObject::Create("OnNextPage", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->OnNextPage();
    });
    return root;
}

}  // namespace game
