#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// The pager control: "current/total" and a next and a previous button, bound by the pager.
class PaginationWidget : public engine::Component {
public:
    engine::Ref<engine::Text> totalPagesText;
    std::function<void()> onNextPage;
    std::function<void()> onPrevPage;

    void OnNextPage();
    void OnPreviousPage();
    void UpdatePagesText(int current, int total);
};

// "totalPagesText" with the buttons "OnPreviousPage" and "OnNextPage".
engine::GameObject* PaginationWidgetPrefab(engine::GameObject* parent);

}  // namespace game
