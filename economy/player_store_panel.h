#pragma once
#include <optional>
#include <vector>

#include "economy/player_store_entity.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"
#include "ui/ui_panel.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerStoreItemWidget;

// One player store: the own one with every listing, its sales, empty slots to list bag items
// and the claim and close buttons; another's with what is still on sale. Every listing and
// purchase reloads it from the server through the market.
class PlayerStorePanel : public UiPanel {
public:
    static constexpr int kSlots = 8;

    engine::Ref<engine::Text> playerNameText;
    std::vector<engine::Ref<PlayerStoreItemWidget>> storeItemWidgets;
    engine::Ref<engine::GameObject> earningsWrapper;
    engine::Ref<engine::Text> earningsText;
    engine::Ref<engine::GameObject> actionsWrapper;
    engine::Ref<engine::Text> textBadge;
    std::optional<PlayerStoreEntity> currentPlayerStoreEntity;

    // Fills the screen and opens it; none shows the "Empty" store. Another's store with
    // nothing on sale warns and does not open.
    void SetInfo(std::optional<PlayerStoreEntity> playerStoreEntity);
    // The shown store again from the server.
    engine::Task<> Refresh();
    // The close button: the market reloads (not awaited), then the screen closes.
    void Close() override;
    // For claiming and closing, which reload the market themselves.
    void CloseWithoutRefresh();
    engine::Task<> HandleClaimStore();
    engine::Task<> HandleCloseStore();
};

// The screen's content under the panel object: the owner's name, the badge, the earnings,
// the own store's buttons ("actionsWrapper" with "HandleClaimStore" and "HandleCloseStore")
// and the slots "storeItemWidgets0".. under the scroll content.
void BuildPlayerStorePanelParts(PlayerStorePanel* panel);

}  // namespace game
