#pragma once
#include "economy/crafting_template_type.h"
#include "engine/core/object.h"
#include "ui/pagination.h"
#include "ui/ui_panel.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

class ObjectPool;
class PaginationWidget;
class TabMenuWidget;
struct CraftingTemplate;

// The craftable items of the character's class, one row per template, by tab and ten a page.
class CraftingPanel : public UiPanel {
public:
    using Entry = std::pair<std::shared_ptr<const CraftingTemplate>, int>;

    engine::Ref<ObjectPool> objectPool;
    engine::Ref<TabMenuWidget> tabMenuWidget;
    engine::Ref<PaginationWidget> paginationWidget;
    // Pairs of a template and its level.
    std::unique_ptr<Pagination<Entry>> pagination;

    static constexpr int kRowsPerPage = 10;

    void Open() override;
    void OnTabChange();
    CraftingTemplateType GetCurrentType() const;
    void SetInfo();

private:
    void DisplayPage();
};

// The tab strip "tabMenuWidget" (four tabs), the rows' pool "objectPool" inside the scroll
// view's content and "paginationWidget", under the panel's object.
void BuildCraftingPanelParts(CraftingPanel* panel);

}  // namespace game
