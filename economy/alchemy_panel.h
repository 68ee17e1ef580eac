#pragma once
#include "ui/ui_panel.h"

namespace game {

// Alchemy: items dissolved and soulshards embedded.
class AlchemyPanel : public UiPanel {
};

}  // namespace game
