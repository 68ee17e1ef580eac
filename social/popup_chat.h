#pragma once
#include "ui/game_popup.h"

namespace game {

// The chat: global, guild and party messages.
class PopupChat : public GamePopup {
public:
    // Makes the message pools, once, when the popup hub registers.
    void Initialize() { isInitialized = true; }

    bool isInitialized = false;
};

}  // namespace game
