/*
 * Fills the spell book from the spell database for the current character's class. Each opening
 * hides all groups, sorts the matching spells by level and hands one level to each group widget,
 * so widgets are reused and not rebuilt. A button on the panel leads to the inventory's battle
 * tab.
 */
#include "battle/skill_tree_panel.h"

#include <algorithm>
#include <map>
#include <memory>

#include "battle/skill_tree_group_widget.h"
#include "economy/inventory_panel.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "model/spell_database.h"
#include "ui/ui_controller.h"

namespace game {

void SkillTreePanel::Open() {
    // The groups are filled before the base class opens the panel, so it opens with current
    // contents.
    SetInfo();
    UiPanel::Open();
}

void SkillTreePanel::SetInfo() {
    HideAllSkillGroups();
    const auto* character = PlayerCharacter::Instance();
    const auto* database = SpellDatabase::Instance();
    // The groups are already hidden here, so without a character or database the book is empty,
    // not outdated.
    if (character == nullptr || database == nullptr) return;
    // The map's key order gives the ascending levels, and appending keeps the database order
    // within a level.
    std::map<int, std::vector<std::shared_ptr<const GameSpell>>> byLevel;
    for (const auto& spell : database->spells) {
        if (spell == nullptr || spell->IsRune()) continue;
        if (std::find(spell->vocation.begin(), spell->vocation.end(), character->prof) == spell->vocation.end()) continue;
        byLevel[spell->lvl].push_back(spell);
    }
    size_t k = 0;
    for (const auto& [level, spells] : byLevel) {
        // Levels beyond the last widget are dropped, highest first: with 10 widgets and 12 levels,
        // the two highest are not shown.
        if (k >= skillTreeGroupWidgets.size()) break;
        if (auto* group = skillTreeGroupWidgets[k].get()) {
            group->SetInfo(level, spells);
            group->gameObject()->SetActive(true);
        }
        // The index advances for a missing widget too, so that level is skipped.
        ++k;
    }
}

void SkillTreePanel::HideAllSkillGroups() {
    for (auto& group : skillTreeGroupWidgets)
        if (auto* g = group.get()) g->gameObject()->SetActive(false);
}

void SkillTreePanel::HandleOpenBattleBarSettings() {
    Close();
    auto* registry = UiController::Instance();
    if (auto* inventory = registry != nullptr ? registry->inventoryPanel.get() : nullptr)
        inventory->OpenThenShowBattleTab();
}

void BuildSkillTreePanelParts(SkillTreePanel* panel, int groupCount, int itemCount) {
    auto* scroll = panel->scrollRect.get();
    engine::GameObject* content = scroll != nullptr ? scroll->content.get() : nullptr;
    // Without a scroll area or content object, the groups are placed directly under the panel.
    if (content == nullptr) content = panel->gameObject();
    for (int k = 0; k < groupCount; ++k) {
        auto* group = SkillTreeGroupWidgetPrefab(content, "skillTreeGroupWidgets" + std::to_string(k), itemCount);
        group->SetActive(false);
        panel->skillTreeGroupWidgets.emplace_back(group->GetComponent<SkillTreeGroupWidget>());
    }
    // The listener holds a reference and checks it on each click, not a bare panel pointer.
    engine::Ref<SkillTreePanel> self(panel);
    engine::GameObject::Create("HandleOpenBattleBarSettings", panel->gameObject())
        ->AddComponent<engine::Button>()
        ->onClick.AddListener([self] {
            if (auto* p = self.get()) p->HandleOpenBattleBarSettings();
        });
}

}  // namespace game
