/*
 * Lists craftable items by tab and page. SetInfo filters the templates by class and tab, sorts
 * them by level and wraps them in a new Pagination, and DisplayPage fills pooled rows from its
 * current page. Opening and every tab change rebuild the whole list, while turning a page only
 * refills the rows.
 */
#include "economy/crafting_panel.h"

#include "economy/crafting_database.h"
#include "economy/crafting_template.h"
#include "economy/crafting_widget.h"
#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "model/player_character.h"
#include "ui/object_pool.h"
#include "ui/pagination_widget.h"
#include "ui/tab_menu_widget.h"

#include <algorithm>

namespace game {

void CraftingPanel::Open() {
    // The tab is reset first because SetInfo reads the enabled tab to choose the type.
    if (auto* tabs = tabMenuWidget.get()) tabs->Reset();
    SetInfo();
    UiPanel::Open();
}

void CraftingPanel::OnTabChange() { SetInfo(); }

CraftingTemplateType CraftingPanel::GetCurrentType() const {
    const auto* tabs = tabMenuWidget.get();
    // Without a tab strip this counts as the first tab. An index beyond the four tabs gives
    // Everything, which SetInfo takes as no type filter.
    switch (tabs ? tabs->GetEnabledTabIndex() : 0) {
        case 0: return CraftingTemplateType::Tool;
        case 1: return CraftingTemplateType::Battle;
        case 2: return CraftingTemplateType::Other;
        case 3: return CraftingTemplateType::Recipes;
        default: return CraftingTemplateType::Everything;
    }
}

void CraftingPanel::SetInfo() {
    if (auto* pool = objectPool.get()) pool->Initialize();
    const auto type = GetCurrentType();
    const auto* character = PlayerCharacter::Instance();
    const CharacterProf prof = character ? character->prof : CharacterProf::None;
    std::vector<Entry> entries;
    if (auto* database = CraftingDatabase::Instance()) {
        for (const auto& ct : database->craftingTemplates) {
            if (!ct) continue;
            // An empty class list means the template is open to every class. Without a character
            // the class is None, which a template must then list or leave its list empty.
            const bool forClass =
                ct->profs.empty() || std::find(ct->profs.begin(), ct->profs.end(), prof) != ct->profs.end();
            if (!forClass) continue;
            if (type != CraftingTemplateType::Everything && ct->type != type) continue;
            entries.emplace_back(ct, ct->fromLevel);
        }
    }
    // Lowest level first. The sort is not stable, so templates of the same level have no fixed
    // order among themselves.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.second < b.second; });
    pagination = std::make_unique<Pagination<Entry>>(std::move(entries), kRowsPerPage, paginationWidget.get());
    engine::Ref<CraftingPanel> self(this);
    auto* pager = pagination.get();
    // The raw pointer is only compared, never followed: a callback of a pagination that has since
    // been replaced does nothing.
    pager->OnPaginationPageDisplay = [self, pager] {
        if (auto* p = self.get(); p && p->pagination.get() == pager) p->DisplayPage();
    };
    // Drawn directly, since the callback is set only after the pagination was constructed.
    DisplayPage();
}

void CraftingPanel::DisplayPage() {
    auto* pool = objectPool.get();
    if (pool == nullptr || !pagination) return;
    // The previous page's rows go back first, so they can be reused and do not linger beside the
    // new ones.
    pool->ReturnAllObjects();
    for (const auto& [ct, level] : pagination->GetCurrentPageItems()) {
        auto* object = pool->GetObject();
        auto* row = object ? object->GetComponent<CraftingWidget>() : nullptr;
        if (row == nullptr) continue;
        // Filled before it is activated, so a reused row never shows its former template.
        row->SetInfo(ct);
        object->SetActive(true);
    }
    ScrollToTop();
}

void BuildCraftingPanelParts(CraftingPanel* panel) {
    auto* root = panel->gameObject();
    auto* tabs = TabMenuWidgetPrefab(root, 4, false, true);
    tabs->SetName("tabMenuWidget");
    auto* strip = tabs->GetComponent<TabMenuWidget>();
    panel->tabMenuWidget = strip;
    engine::Ref<CraftingPanel> self(panel);
    // All tabs share one listener; which tab is active is read later, in GetCurrentType.
    for (auto& callback : strip->callbacks)
        callback.AddListener([self] {
            if (auto* p = self.get()) p->OnTabChange();
        });
    auto* scroll = panel->scrollRect.get();
    // Without a scroll view or its content the rows go directly under the panel.
    auto* content = scroll && scroll->content.get() ? scroll->content.get() : root;
    auto* poolObject = engine::GameObject::Create("objectPool", content);
    auto* pool = poolObject->AddComponent<ObjectPool>();
    // One full page of rows is ready from the start.
    pool->initialSize = CraftingPanel::kRowsPerPage;
    pool->templateObject = [](engine::GameObject* parent) { return CraftingWidgetPrefab(parent, "CraftingWidget"); };
    panel->objectPool = pool;
    auto* pager = PaginationWidgetPrefab(root);
    pager->SetName("paginationWidget");
    panel->paginationWidget = pager->GetComponent<PaginationWidget>();
}

}  // namespace game
