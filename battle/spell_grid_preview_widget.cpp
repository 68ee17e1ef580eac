/*
 * Shows a spell's area pattern by passing each row of codes to a row widget, which passes the
 * codes on to its tiles. The prefab function fixes the grid's size.
 */
#include "battle/spell_grid_preview_widget.h"

#include "battle/spell_grid_preview_row.h"
#include "engine/core/game_object.h"

namespace game {

void SpellGridPreviewWidget::SetInfo(const std::vector<std::vector<int>>& range) {
    HideAllRows();
    // The smaller count wins: a pattern of nine rows on seven widgets shows rows 0 to 6, from the
    // top and not centred.
    for (size_t i = 0; i < range.size() && i < rows.size(); ++i) {
        auto* row = rows[i].get();
        if (row == nullptr) continue;
        row->gameObject()->SetActive(true);
        row->SetInfo(range[i]);
    }
}

void SpellGridPreviewWidget::HideAllRows() {
    for (auto& row : rows)
        if (auto* r = row.get()) r->gameObject()->SetActive(false);
}

engine::GameObject* SpellGridPreviewWidgetPrefab(engine::GameObject* parent, const std::string& name, int rowCount,
                                                 int tileCount) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<SpellGridPreviewWidget>();
    for (int i = 0; i < rowCount; ++i)
        widget->rows.emplace_back(SpellGridPreviewRowPrefab(root, "rows" + std::to_string(i), tileCount)
                                      ->GetComponent<SpellGridPreviewRow>());
    return root;
}

}  // namespace game
