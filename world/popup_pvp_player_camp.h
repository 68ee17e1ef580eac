#pragma once
#include "ui/game_popup.h"

namespace game {

// Another player's camp on the current location.
class PopupPvpPlayerCamp : public GamePopup {
};

}  // namespace game
