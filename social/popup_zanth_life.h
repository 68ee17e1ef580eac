#pragma once
#include "ui/game_popup.h"

namespace game {

// The entrance to the shared idle-life map.
class PopupZanthLife : public GamePopup {
};

}  // namespace game
