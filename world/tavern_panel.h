#pragma once
#include "ui/ui_panel.h"

namespace game {

// The tavern quests of the city.
class TavernPanel : public UiPanel {
};

}  // namespace game
