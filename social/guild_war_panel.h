#pragma once
#include "ui/ui_panel.h"

namespace game {

// The guild war: opponents and results.
class GuildWarPanel : public UiPanel {
};

}  // namespace game
