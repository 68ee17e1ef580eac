/*
 * Runs market tests over HTTP against a loopback server whose answers are set by the test.
 * MarketServer logs each request and picks the reply from tables that the test thread fills, so
 * both sides share them under one mutex. MarketTest points the game's API address at that server,
 * then wires panels, picker and dialog together. A test sets the replies first, drives a panel,
 * waits for it to settle, and then reads the widgets or the request log.
 */
#pragma once
// The market and the store screen under test: both panels in a registry, the hub with the
// amount dialog and the bag picker, and a scripted stand-in of the store routes that answers
// "player-store/get-store" per merchant id.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "economy/embed_item_widget.h"
#include "economy/market_panel.h"
#include "economy/player_store_item_widget.h"
#include "economy/player_store_panel.h"
#include "economy/player_store_widget.h"
#include "economy/popup_select_item.h"
#include "engine/core/game_object.h"
#include "net/game_settings.h"
#include "tests/support/player_fixture.h"
#include "ui/build_panel.h"
#include "ui/pagination_widget.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"

namespace market_test {

using namespace game;
using namespace game::testing::items;
using nlohmann::json;

// The first three are added to the item database by MarketTest, while kUnknown is not.
constexpr int kPelt = 10904, kGem = 7100, kAnvil = 7101, kUnknown = 99999;

// One logged request. The body is JSON null when the request had none, and a discarded value when
// it did not parse.
struct Seen {
    std::string path;
    json body;
};

class MarketServer {
public:
    MarketServer() {
        // The reply is settled in layers, each overriding the one before: success with null data,
        // then the store set for the merchant id, then a reply set for the path. A Reply for the
        // get-store path therefore wins over anything given to Store.
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            testsupport::Gate* hold = nullptr;
            std::pair<int, std::string> reply{200, Envelope("null")};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // The last argument turns off exceptions, so a malformed body gives a discarded
                // value. The is_object check below then keeps it away from the lookup.
                json body = json::parse(req.body.empty() ? "null" : req.body, nullptr, false);
                seen_.push_back({req.path, body});
                if (req.path == "/player-store/get-store" && body.is_object()) {
                    auto it = stores_.find(body.value("merchantId", ""));
                    if (it != stores_.end()) reply = {200, Envelope(it->second.dump())};
                }
                if (auto it = replies_.find(req.path); it != replies_.end()) reply = it->second;
                if (auto it = holds_.find(req.path); it != holds_.end()) hold = it->second;
            }
            // The wait happens after the lock is released, so a test can still read the log or
            // change replies while a request is held. The held request was already logged and its
            // reply already chosen, so later changes do not affect it.
            if (hold != nullptr) hold->Wait();
            res.status = reply.first;
            res.set_content(reply.second, "application/json");
        };
        server.Http().Get(".*", handler);
        server.Http().Post(".*", handler);
        server.Start();
    }

    // Takes data as finished JSON text and pastes it in unescaped: "null" becomes a null value,
    // not a string. Pass dump() output for anything else.
    static std::string Envelope(const std::string& data) {
        return R"({"success":true,"message":null,"data":)" + data + "}";
    }
    static std::string Refusal(const std::string& message) {
        return json{{"success", false}, {"message", message}, {"data", nullptr}}.dump();
    }

    // The reply stays in force for every later request to the path until another call replaces it.
    void Reply(const std::string& path, int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = {status, std::move(body)};
    }
    void ReplyData(const std::string& path, const json& data) { Reply(path, 200, Envelope(data.dump())); }
    // What "player-store/get-store" answers for `merchantId`; no data when never set.
    void Store(const std::string& merchantId, json store) {
        std::lock_guard<std::mutex> lock(mutex_);
        stores_[merchantId] = std::move(store);
    }
    // Makes requests to this path wait on the returned gate, and the path stays held for the rest
    // of the test. The gate delays the answer but does not alter it.
    testsupport::Gate& Hold(const std::string& path) {
        testsupport::Gate& gate = server.NewGate();
        std::lock_guard<std::mutex> lock(mutex_);
        holds_[path] = &gate;
        return gate;
    }
    // Returns a copy made under the lock, so the caller can loop over it while the handler goes on
    // adding requests.
    std::vector<Seen> Requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

    testsupport::LoopbackServer server;

private:
    std::mutex mutex_;
    std::map<std::string, json> stores_;
    std::map<std::string, std::pair<int, std::string>> replies_;
    std::map<std::string, testsupport::Gate*> holds_;
    std::vector<Seen> seen_;
};

// Here qty is what is still on offer and qtySold what has gone. Listing(kPelt, 1, 20, 3) is one
// pelt left of four, with 3 * 20 = 60 gold earned.
inline json Listing(int itemId, int qty, int price, int qtySold = 0) {
    return {{"itemId", itemId}, {"charges", 0}, {"qty", qty}, {"price", price}, {"socketId", 0},
            {"socketCharges", 0}, {"rarity", 0}, {"rarityEffect", ""}, {"qtySold", qtySold}};
}

// Description and creation time are the same for every store, and the card test reads both back,
// so changing them here means changing its expectations.
inline json StoreJson(const std::string& id, const std::string& name, json items = json::array()) {
    return {{"characterId", id}, {"playerName", name}, {"description", "Pelts and tusks"},
            {"createdAt", "2026-12-27T10:00:00Z"}, {"items", std::move(items)}};
}

// Opens the picker as the game's hub does.
class RoutingHub : public PopupController {
public:
    // With no picker assigned the request is dropped and onSelect is never called.
    void ShowSelectItemPopup(std::function<void(PopupSelectItemSelectedItem)> onSelect, bool onlySingleQty) override {
        if (auto* p = popupSelectItem.get()) p->SetInfo(std::move(onSelect), onlySingleQty);
    }
};

class MarketTest : public game::testing::PlayerTest {
protected:
    MarketTest() {
        // The member stores is constructed before this body runs, so its server has already been
        // started and its address can be used here.
        GameSettings::Current().devApiBaseUrl = stores.server.BaseUrl();
        database.items.push_back(game::testing::MakeItem(kPelt, "wolf pelt", 20));
        auto gem = game::testing::MakeItem(kGem, "Gem", 20);
        gem->serverPrice = 500;
        database.items.push_back(gem);
        database.items.push_back(game::testing::MakeItem(kAnvil, "Anvil", 100000));

        auto* root = engine::GameObject::Create("UiController");
        registry = root->AddComponent<UiController>();
        market = BuildPanel<MarketPanel>(root, "marketPanel");
        BuildMarketPanelParts(market);
        screen = BuildPanel<PlayerStorePanel>(root, "playerStorePanel");
        BuildPlayerStorePanelParts(screen);
        registry->marketPanel = market;
        registry->playerStorePanel = screen;

        auto* hubObject = engine::GameObject::Create("PopupController");
        hub = hubObject->AddComponent<RoutingHub>();
        hub->popupSelectItem = PopupSelectItemPrefab(hubObject, "popupSelectItem");
        hub->confirmWidget = PopupConfirmWidgetPrefab(hubObject)->GetComponent<PopupConfirmWidget>();
        test.Step();
    }

    // The requests made so far, of `path` only when one is given.
    std::vector<Seen> Sent(const std::string& path = "") {
        // Settles before reading the log, so this is more than a plain read: a reply still on its
        // way may be handled during the call.
        Settle();
        std::vector<Seen> out;
        for (auto& s : stores.Requests())
            if (path.empty() || s.path == path) out.push_back(s);
        return out;
    }

    // Returns indices rather than a count, so a test can also tell that a short page fills the
    // cards from the front, as in 0, 1, 2.
    std::vector<int> ShownCards() const {
        std::vector<int> shown;
        for (size_t i = 0; i < market->widgets.size(); ++i)
            if (market->widgets[i]->gameObject()->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    std::string PagerText() const { return market->paginationWidget->totalPagesText->text(); }

    // The index is not checked, so it must lie between 0 and PlayerStorePanel::kSlots - 1.
    PlayerStoreItemWidget& Slot(int i) { return *screen->storeItemWidgets[static_cast<size_t>(i)].get(); }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
    // The slot's look: "empty", "own", "sale" or "hidden".
    std::string Look(int i) {
        // The order of the checks matters. A hidden slot is reported first, whatever its inner
        // parts say, and the sold part tells "own" from "sale" only once the price entry part is
        // known to be off.
        PlayerStoreItemWidget& s = Slot(i);
        if (!s.gameObject()->activeSelf()) return "hidden";
        if (Shown(s.setPriceWrapper)) return "empty";
        return Shown(s.soldWrapper) ? "own" : "sale";
    }
    // Picks `qty` pieces of `stack` in slot `i` as the bag picker does.
    void Pick(int i, const std::shared_ptr<PlayerItem>& stack, int qty) {
        // Goes straight to the embed widget, so neither the picker nor the amount dialog opens and
        // qty is not limited here.
        Slot(i).embedItemWidget->HandleSelected(PopupSelectItemSelectedItem{stack, qty});
    }
    void Price(int i, const std::string& text) { Slot(i).priceInput->SetText(text); }

    // The store is empty only as long as the test has set none for "c1". A failed ASSERT leaves
    // this helper but not the calling test, which then carries on.
    void OpenOwnEmptyStore() {
        Await(market->OpenPlayerStore("c1"));
        ASSERT_TRUE(screen->gameObject()->activeSelf());
    }

    MarketServer stores;
    UiController* registry = nullptr;
    MarketPanel* market = nullptr;
    PlayerStorePanel* screen = nullptr;
    PopupController* hub = nullptr;
};

}  // namespace market_test
