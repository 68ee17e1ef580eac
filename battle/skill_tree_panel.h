#pragma once
#include "ui/ui_panel.h"

namespace game {

// The spell book and the skill tree.
class SkillTreePanel : public UiPanel {
};

}  // namespace game
