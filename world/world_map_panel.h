#pragma once
#include "ui/ui_panel.h"

namespace game {

// The map of every location of the world.
class WorldMapPanel : public UiPanel {
public:
    // The world map button: opens the map, or closes it when it is open.
    virtual void ToggleWorldMap() {
        if (gameObject()->activeSelf())
            Close();
        else
            Open();
    }
};

}  // namespace game
