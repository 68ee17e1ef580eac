#pragma once
#include "ui/ui_panel.h"

namespace game {

// The character's guild: members and last wars.
class GuildPanel : public UiPanel {
};

}  // namespace game
