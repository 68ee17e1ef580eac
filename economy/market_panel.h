#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/player_store_entity.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"
#include "ui/pagination.h"
#include "ui/ui_panel.h"

namespace engine {
class GameObject;
}

namespace game {

class PaginationWidget;
class PlayerStoreWidget;
class PlayerStorePanel;

// The market of player stores: the own store's block (earnings, open, claim, cancel) and the
// server-paged cards of every open store. The server keeps the stores; claiming and closing
// hand gold and unsold items to the owner's depot, never to the bag.
class MarketPanel : public UiPanel {
public:
    static constexpr int kStoresPerPage = 10;

    engine::Ref<PaginationWidget> paginationWidget;
    std::vector<engine::Ref<PlayerStoreWidget>> widgets;
    engine::Ref<engine::GameObject> earningsWrapper;
    engine::Ref<engine::Text> earningsText;
    engine::Ref<engine::GameObject> claimStoreButton;
    engine::Ref<engine::GameObject> openStoreButton;
    engine::Ref<engine::GameObject> cancelStoreButton;
    std::unique_ptr<Pagination<PlayerStoreEntity>> pagination;
    // The own store as last loaded.
    std::optional<PlayerStoreEntity> _playerStoreEntity;

    // Loads the own store, opens the panel and lets the cards of page 1 arrive; `currentPage`
    // (from 1) is the page whose reply gives the total.
    engine::Task<> SetInfo(int currentPage);
    // Back to page 1 with everything reloaded.
    engine::Task<> Refresh();
    // One store in the store screen; the own id without a store gives an empty own store.
    engine::Task<> OpenPlayerStore(std::string merchantId);
    void HandleOpenStore();
    engine::Task<> HandleClaimStore();
    engine::Task<> HandleCloseStore();
    engine::Task<> GetPlayerStore();
    void SetValidUi();
    void ResetPlayerStoreUi();
    void HideAllWidgets();

    // "123g": the sold units times their prices, added up without overflow.
    static std::string EarningsText(const PlayerStoreEntity& store);

private:
    // The own store is loaded, loading it now if it is not; false when it is not there.
    engine::Task<bool> HasOwnStoreLoaded();
    void ShowPage(const std::vector<PlayerStoreEntity>& stores);
    static PlayerStorePanel* StoreScreen();
};

// The market's content under the panel object: the pager, ten cards "widgets0".. under the
// scroll content, the earnings block and the three buttons.
void BuildMarketPanelParts(MarketPanel* panel);

}  // namespace game
