/*
 * Loads the own store and the paged list of stores through PlayerStoreRepository and turns the
 * replies into cards, button states and toasts. SetInfo is the centre: it reloads the own store,
 * builds a new pager and opens the panel, and Refresh comes back through it after a claim or a
 * close. The claim and close handlers share the cached own store, which they load on demand before
 * they act. The requests are coroutines, detached when a button starts them, so the panel may have
 * moved on by the time a page arrives.
 */
#include "economy/market_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "economy/player_store_panel.h"
#include "economy/player_store_widget.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/helper.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/player_store_repository.h"
#include "ui/pagination_widget.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"

namespace game {

namespace {

// Toasts of one text go out in English and the notifications translate them; a toast composed
// of pieces is translated piece by piece here.
std::string T(std::string_view text) { return TranslationManager::Translate(text); }

std::string OwnId() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character != nullptr ? character->characterId : std::string();
}

constexpr const char* kDepotMessage = "You can find your gold and items in your depot in the city.";

// With 120 this gives "You have earned 120g. " followed by the depot sentence. The amount stays
// outside the translated pieces, so both lookups use a fixed text.
std::string EarnedToast(int totalGold) {
    return T("You have earned") + fmt::format(" {0}g. ", totalGold) + T(kDepotMessage);
}

// A failed call and a reply without stores both give an empty page, so the pager has no error case
// to handle.
engine::Task<std::vector<PlayerStoreEntity>> LoadStoresPage(int page) {
    auto reply = co_await PlayerStoreRepository().GetStores(page);
    if (!reply.success || !reply.data || !reply.data->stores) co_return std::vector<PlayerStoreEntity>{};
    co_return *reply.data->stores;
}

// Asks for a whole page only to read its totalCount; a failed reply counts as 0 stores.
engine::Task<int> LoadStoresCount(int page) {
    auto reply = co_await PlayerStoreRepository().GetStores(page);
    co_return reply.success && reply.data ? reply.data->totalCount : 0;
}

}  // namespace

std::string MarketPanel::EarningsText(const PlayerStoreEntity& store) {
    int64_t sum = 0;
    // Widened before multiplying, because a quantity times a price can exceed int. Three units
    // sold at 50 and two at 100 add 150 and 200, so 350 goes on to be formatted.
    for (const auto& item : store.items) sum += static_cast<int64_t>(item.qtySold) * item.price;
    // FormatPrice is given an int, so the sum is clamped first: a total above INT_MAX shows as
    // INT_MAX instead of wrapping to some other number.
    return Helper::FormatPrice(static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX))) + "g";
}

PlayerStorePanel* MarketPanel::StoreScreen() {
    auto* registry = UiController::Instance();
    return registry != nullptr ? registry->playerStorePanel.get() : nullptr;
}

engine::Task<> MarketPanel::SetInfo(int currentPage) {
    // Cleared before the wait, so the earnings and buttons of the previous load are not on show
    // while the request is pending.
    ResetPlayerStoreUi();
    co_await GetPlayerStore();
    // The pager gets no list of its own, as the pages come from the server. Assigning it destroys
    // the previous pager.
    pagination = std::make_unique<Pagination<PlayerStoreEntity>>(nullptr, kStoresPerPage, paginationWidget.get());
    auto* pager = pagination.get();
    engine::Ref<MarketPanel> self(this);
    // Bound to this pager: once a later SetInfo has replaced it, its pages find it gone.
    pager->OnPaginationPageDisplay = [self, pager] {
        auto* panel = self.get();
        if (panel == nullptr || panel->pagination.get() != pager) return;
        panel->ShowPage(pager->GetCurrentPageItems());
    };
    // Called by hand once so that ShowPage hides the cards of an earlier list before the panel
    // opens.
    pager->OnPaginationPageDisplay();
    Open();
    // Not awaited: SetInfo ends with the panel open while the pages are still on their way.
    // currentPage is captured by value because the lambda can run after this coroutine has
    // finished.
    engine::Detach(pager->UseAsyncPagination(LoadStoresPage, [currentPage] { return LoadStoresCount(currentPage); }));
}

void MarketPanel::ShowPage(const std::vector<PlayerStoreEntity>& stores) {
    HideAllWidgets();
    // Stops at the shorter of the two, so a reply with more stores than there are cards is cut
    // off, and cards without a store stay hidden.
    for (size_t i = 0; i < stores.size() && i < widgets.size(); ++i) {
        auto* card = widgets[i].get();
        if (card == nullptr) continue;
        card->SetInfo(stores[i]);
        card->gameObject()->SetActive(true);
    }
    ScrollToTop();
}

engine::Task<> MarketPanel::Refresh() {
    const int page = pagination != nullptr ? pagination->CurrentPage() : 1;
    co_await SetInfo(page);
}

// merchantId is taken by value because it is read again after the wait, when a caller's string
// could already be gone.
engine::Task<> MarketPanel::OpenPlayerStore(std::string merchantId) {
    player_feedback::ShowGlobalLoader();
    auto reply = co_await PlayerStoreRepository().GetStore(merchantId);
    std::optional<PlayerStoreEntity> store = reply.success ? reply.data : std::nullopt;
    const std::string ownId = OwnId();
    // For the own id, a blank store with the id and name filled in stands in for the missing one.
    // Another merchant's missing store is passed on to the screen as nullopt.
    if (!store && merchantId == ownId) {
        PlayerStoreEntity empty;
        empty.characterId = ownId;
        if (const PlayerCharacter* character = PlayerCharacter::Instance()) empty.playerName = character->characterName;
        store = std::move(empty);
    }
    if (auto* screen = StoreScreen()) screen->SetInfo(std::move(store));
    player_feedback::HideGlobalLoader();
}

void MarketPanel::HandleOpenStore() { engine::Detach(OpenPlayerStore(OwnId())); }

// Asks the server only when nothing is cached; a store that is already cached is used as last
// loaded.
engine::Task<bool> MarketPanel::HasOwnStoreLoaded() {
    // A store made on the store screen since the market was loaded (the first listing makes
    // it) is the owner's to claim or close at once.
    if (!_playerStoreEntity) co_await GetPlayerStore();
    co_return _playerStoreEntity.has_value();
}

engine::Task<> MarketPanel::HandleClaimStore() {
    if (!co_await HasOwnStoreLoaded()) co_return;
    // Shown only once a store is known to exist. Every way out from here on has to hide the loader
    // again.
    player_feedback::ShowGlobalLoader();
    if (!_playerStoreEntity->IsPlayerStore()) {
        player_feedback::Toast("something went wrong...", NotificationType::Normal);
        player_feedback::HideGlobalLoader();
        co_return;
    }
    ClaimStoreDto dto;
    dto.characterId = OwnId();
    auto reply = co_await PlayerStoreRepository().ClaimStore(dto);
    if (reply.data) {
        const int totalGold = reply.data->totalGold;
        if (auto* screen = StoreScreen()) screen->CloseWithoutRefresh();
        co_await Refresh();
        // Nothing earned: the store stays as it was, so the market stays and says nothing.
        if (totalGold >= 1) {
            player_feedback::Toast(EarnedToast(totalGold), NotificationType::Normal);
            // Has to follow Refresh, because SetInfo opens the panel and would undo an earlier
            // Close.
            Close();
        }
    }
    player_feedback::HideGlobalLoader();
}

engine::Task<> MarketPanel::HandleCloseStore() {
    if (!co_await HasOwnStoreLoaded()) co_return;
    player_feedback::ShowGlobalLoader();
    if (!_playerStoreEntity->IsPlayerStore()) {
        player_feedback::Toast("something went wrong...", NotificationType::Normal);
        player_feedback::HideGlobalLoader();
        co_return;
    }
    ClaimStoreDto dto;
    dto.characterId = OwnId();
    auto reply = co_await PlayerStoreRepository().CloseStore(dto);
    // Done whether or not the reply carries data, so after a failed close the market is also
    // reloaded from what the server holds.
    if (auto* screen = StoreScreen()) screen->CloseWithoutRefresh();
    co_await Refresh();
    if (reply.data) {
        const int totalGold = reply.data->totalGold;
        if (totalGold >= 1) {
            player_feedback::Toast(EarnedToast(totalGold), NotificationType::Normal);
        } else {
            player_feedback::Toast(kDepotMessage, NotificationType::Normal);
            Close();
        }
    }
    player_feedback::HideGlobalLoader();
}

// A failed reply is treated like having no store: the cache is emptied, and SetValidUi then hides
// the earnings block with its claim and cancel buttons.
engine::Task<> MarketPanel::GetPlayerStore() {
    player_feedback::ShowGlobalLoader();
    auto reply = co_await PlayerStoreRepository().GetStore(OwnId());
    _playerStoreEntity = reply.success ? reply.data : std::nullopt;
    SetValidUi();
    player_feedback::HideGlobalLoader();
}

// Matches the block to the cached store. The open button is not touched here, since it is created
// shown and the reset only ever turns it on.
void MarketPanel::SetValidUi() {
    if (!_playerStoreEntity) {
        ResetPlayerStoreUi();
        return;
    }
    if (auto* o = earningsWrapper.get()) o->SetActive(true);
    if (auto* o = claimStoreButton.get()) o->SetActive(true);
    if (auto* o = cancelStoreButton.get()) o->SetActive(true);
    if (auto* t = earningsText.get()) t->SetText(EarningsText(*_playerStoreEntity));
}

void MarketPanel::ResetPlayerStoreUi() {
    if (auto* o = earningsWrapper.get()) o->SetActive(false);
    if (auto* t = earningsText.get()) t->SetText("0g");
    if (auto* o = claimStoreButton.get()) o->SetActive(false);
    if (auto* o = cancelStoreButton.get()) o->SetActive(false);
    if (auto* o = openStoreButton.get()) o->SetActive(true);
    // Dropping the cache along with the display makes the next claim or close load the store
    // afresh in HasOwnStoreLoaded.
    _playerStoreEntity.reset();
}

void MarketPanel::HideAllWidgets() {
    for (auto& card : widgets)
        if (auto* w = card.get()) w->gameObject()->SetActive(false);
}

void BuildMarketPanelParts(MarketPanel* panel) {
    auto* root = panel->gameObject();
    auto* pager = PaginationWidgetPrefab(root);
    pager->SetName("paginationWidget");
    panel->paginationWidget = pager->GetComponent<PaginationWidget>();
    auto* scroll = panel->scrollRect.get();
    // Without a scroll view or its content the cards go directly under the panel object.
    auto* list = scroll != nullptr && scroll->content.get() != nullptr ? scroll->content.get() : root;
    // One card for each store of a full page, created once and reused by ShowPage for every page.
    for (int i = 0; i < MarketPanel::kStoresPerPage; ++i) {
        auto* card = PlayerStoreWidgetPrefab(list, "widgets" + std::to_string(i));
        card->SetActive(false);
        panel->widgets.emplace_back(card->GetComponent<PlayerStoreWidget>());
    }
    auto* earnings = engine::GameObject::Create("earningsWrapper", root, false);
    panel->earningsWrapper = earnings;
    panel->earningsText = engine::GameObject::Create("earningsText", earnings)->AddComponent<engine::Text>();
    panel->earningsText->SetText("0g");
    engine::Ref<MarketPanel> self(panel);
    // The listener copies self and run, so it stays valid after this function returns. The
    // helper's own by-reference capture is fine because it is called only while root and self are
    // in scope.
    auto button = [&](const char* name, bool shown, auto run) {
        auto* o = engine::GameObject::Create(name, root, shown);
        o->AddComponent<engine::Button>()->onClick.AddListener([self, run] {
            if (auto* p = self.get()) run(*p);
        });
        return o;
    };
    panel->claimStoreButton =
        button("claimStoreButton", false, [](MarketPanel& p) { engine::Detach(p.HandleClaimStore()); });
    panel->openStoreButton = button("openStoreButton", true, [](MarketPanel& p) { p.HandleOpenStore(); });
    panel->cancelStoreButton =
        button("cancelStoreButton", false, [](MarketPanel& p) { engine::Detach(p.HandleCloseStore()); });
}

}  // namespace game
