#pragma once
#include "ui/ui_panel.h"

namespace game {

// The depot the server keeps for the character.
class DepotPanel : public UiPanel {
public:
    // Loads the depot's first page and opens the panel.
    virtual void SetInfo() { Open(); }
};

}  // namespace game
