#pragma once
#include <vector>

#include "engine/core/object.h"
#include "ui/ui_panel.h"

namespace game {

class SkillTreeGroupWidget;

// The spell book: every spell the character's class can learn, grouped by the level from which
// it can be learned. Filled again each time it opens.
class SkillTreePanel : public UiPanel {
public:
    std::vector<engine::Ref<SkillTreeGroupWidget>> skillTreeGroupWidgets;

    void Open() override;
    // The class's spells without runes, one group per level in ascending order, each group in
    // the spell file's order; as many groups as there are widgets.
    void SetInfo();
    void HideAllSkillGroups();
    // The inventory on its battle-bar tab instead of this panel.
    void HandleOpenBattleBarSettings();
};

// Adds `groupCount` groups "skillTreeGroupWidgets0" … of `itemCount` items each to the panel's
// scroll content, and the button "HandleOpenBattleBarSettings".
void BuildSkillTreePanelParts(SkillTreePanel* panel, int groupCount = 10, int itemCount = 4);

}  // namespace game
