#pragma once
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"
#include "ui/ui_panel.h"

#include <vector>

namespace game {

class StoreItemWidget;
struct TokenStoreEntry;

// The token store: cards of items for tokens, each with the count bought today as the server
// reports it.
class StorePanel : public UiPanel {
public:
    engine::Ref<engine::Text> tokensText;
    std::vector<engine::Ref<StoreItemWidget>> storeItemWidgets;
    // From a confirmed purchase until the counts after it have come back: one purchase at a
    // time, and none judged on a count that is about to change.
    bool isPurchaseRunning = false;

    // The base open, then the counts from the server.
    void Open() override;
    // The counts of the day on every card; the panel closes when they cannot be had.
    engine::Task<> CheckLimits();
    void UpdateTokensText();

protected:
    void OnEnable() override;
};

// The panel's token label and one card per entry ("storeItemWidgets0", ...) under its scroll
// content.
void BuildStorePanelParts(StorePanel* panel, const std::vector<TokenStoreEntry>& cards);

}  // namespace game
