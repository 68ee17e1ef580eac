#pragma once
#include "ui/ui_panel.h"

namespace game {

// The idle hub: the tavern quest, the idle-battle timer and the alchemy cauldron.
class IdlePanel : public UiPanel {
public:
    // Opens the alchemy panel, then closes this one.
    void HandleOpenAlchemy();
};

// The hub's alchemy button "HandleOpenAlchemy" under the panel's object.
void BuildIdlePanelAlchemyButton(IdlePanel* panel);

}  // namespace game
