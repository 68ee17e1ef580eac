#pragma once
#include "ui/game_popup.h"

namespace game {

// The world dungeon entrance of the current location.
class PopupWorldDungeon : public GamePopup {
};

}  // namespace game
