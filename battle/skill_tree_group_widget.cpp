/*
 * Shows the spells of one level in a fixed row of item widgets, with the level as text and on the
 * lock. The prefab function creates the items once; SetInfo then reuses them, so a refill only
 * switches items on and off and passes them new spells.
 */
#include "battle/skill_tree_group_widget.h"

#include "battle/skill_tree_item_widget.h"
#include "engine/core/game_object.h"
#include "ui/locked_by_level_widget.h"

namespace game {

void SkillTreeGroupWidget::SetInfo(int fromLevel, const std::vector<std::shared_ptr<const GameSpell>>& gameSpells) {
    if (auto* lock = lockedByLevelWidget.get()) lock->Initialize(fromLevel);
    // Hiding comes first so that a shorter list leaves no old items visible: after three spells, a
    // refill with one shows item 0 only.
    HideAllItems();
    if (auto* text = fromLevelText.get()) text->SetText(std::to_string(fromLevel));
    for (size_t i = 0; i < gameSpells.size() && i < skillTreeItemWidgets.size(); ++i) {
        auto* item = skillTreeItemWidgets[i].get();
        // A missing item uses up its index, so its spell is skipped and not moved to the next
        // item.
        if (item == nullptr) continue;
        item->gameObject()->SetActive(true);
        item->SetInfo(fromLevel, gameSpells[i]);
    }
}

void SkillTreeGroupWidget::HideAllItems() {
    for (auto& item : skillTreeItemWidgets)
        if (auto* i = item.get()) i->gameObject()->SetActive(false);
}

engine::GameObject* SkillTreeGroupWidgetPrefab(engine::GameObject* parent, const std::string& name, int itemCount) {
    using engine::GameObject;
    auto* root = GameObject::Create(name, parent);
    auto* group = root->AddComponent<SkillTreeGroupWidget>();
    group->fromLevelText = GameObject::Create("fromLevelText", root)->AddComponent<engine::Text>();
    for (int i = 0; i < itemCount; ++i)
        group->skillTreeItemWidgets.emplace_back(
            SkillTreeItemWidgetPrefab(root, "skillTreeItemWidgets" + std::to_string(i))
                ->GetComponent<SkillTreeItemWidget>());
    // Over the items; it shows the level and lets the spells still be looked at.
    auto* lock = LockedByLevelWidgetPrefab(root);
    lock->SetName("lockedByLevelWidget");
    group->lockedByLevelWidget = lock->GetComponent<LockedByLevelWidget>();
    return root;
}

}  // namespace game
