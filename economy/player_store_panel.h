#pragma once
#include "ui/ui_panel.h"

namespace game {

// One player's store.
class PlayerStorePanel : public UiPanel {
};

}  // namespace game
