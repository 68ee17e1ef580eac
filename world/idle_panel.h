#pragma once
#include "ui/ui_panel.h"

namespace game {

// The idle hub: the tavern quest and the idle-battle timer.
class IdlePanel : public UiPanel {
};

}  // namespace game
