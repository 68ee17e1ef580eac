/*
 * Shows one player store as a card and opens that store on a tap. SetInfo keeps a copy of the
 * store and fills the labels from it; the button set up by the prefab calls HandleOpen, which
 * passes the copy's characterId to the market panel. A card that was never filled ignores its tap.
 */
#include "economy/player_store_widget.h"

#include <fmt/format.h>

#include "economy/market_panel.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_controller.h"

namespace game {

void PlayerStoreWidget::SetInfo(const PlayerStoreEntity& store) {
    currentPlayerStoreEntity = store;
    if (auto* t = playerNameText.get()) t->SetText(store.playerName + " store");
    if (auto* t = storeDescText.get()) t->SetText(store.description);
    if (auto* t = dateText.get()) t->SetText(ShortDate(store.createdAt));
}

void PlayerStoreWidget::HandleOpen() {
    if (!currentPlayerStoreEntity) return;
    auto* registry = UiController::Instance();
    // Detach starts the load without waiting for it, so the tap handler returns at once; with no
    // controller or no market panel the tap does nothing.
    if (auto* market = registry != nullptr ? registry->marketPanel.get() : nullptr)
        engine::Detach(market->OpenPlayerStore(currentPlayerStoreEntity->characterId));
}

std::string PlayerStoreWidget::ShortDate(const engine::DateTime& moment) {
    // Converted before it is split, so that all three parts belong to the same local day. Nothing
    // is padded: month 3 and day 5 start the text with 3/5, not 03/05.
    const engine::DateTime local = moment.ToLocalTime();
    return fmt::format("{0}/{1}/{2}", local.Month(), local.Day(), local.Year());
}

engine::GameObject* PlayerStoreWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* card = root->AddComponent<PlayerStoreWidget>();
    card->playerNameText = engine::GameObject::Create("playerNameText", root)->AddComponent<engine::Text>();
    card->storeDescText = engine::GameObject::Create("storeDescText", root)->AddComponent<engine::Text>();
    card->dateText = engine::GameObject::Create("dateText", root)->AddComponent<engine::Text>();
    engine::Ref<PlayerStoreWidget> self(card);
    engine::GameObject::Create("HandleOpen", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->HandleOpen();
    });
    return root;
}

}  // namespace game
