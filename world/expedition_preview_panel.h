#pragma once
#include "ui/ui_panel.h"

namespace game {

class ExpeditionWidget;

// The preview of an expedition group before it is run: the expedition card.
class ExpeditionPreviewPanel : public UiPanel {
public:
    // Closes, then refreshes the shown location's stage points.
    void Close() override;
    void HandleOpenTutorialExpedition();
};

// The hidden panel "expeditionPreviewPanel" holding the card; gives the card.
ExpeditionWidget* ExpeditionPreviewPanelPrefab(engine::GameObject* parent, ExpeditionPreviewPanel** panel);

}  // namespace game
