#pragma once
#include "ui/game_popup.h"

namespace game {

// The idle-battle timer: rewards for the time away.
class PopupIdleBattleTimer : public GamePopup {
};

}  // namespace game
