#pragma once
#include "ui/ui_panel.h"

namespace game {

// The market of player stores.
class MarketPanel : public UiPanel {
public:
    // Loads that page of stores (from 1) and opens the panel.
    virtual void SetInfo(int page) {
        currentPage = page;
        Open();
    }

    int currentPage = 1;
};

}  // namespace game
