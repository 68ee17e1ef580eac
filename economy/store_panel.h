#pragma once
#include "ui/ui_panel.h"

namespace game {

// The token store.
class StorePanel : public UiPanel {
};

}  // namespace game
