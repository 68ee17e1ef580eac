#pragma once
#include "ui/game_popup.h"

namespace game {

// The running hunting task and its progress.
class PopupHuntingTask : public GamePopup {
public:
    // Fills the task and opens the popup.
    void SetInfo() { OpenPopup(); }
};

}  // namespace game
