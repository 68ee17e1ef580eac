/*
 * Shows the player's token balance and puts the server's bought counts on the store's cards.
 * Opening refreshes the balance at once and starts the count request detached, so the panel is
 * already open while the request runs behind the global loader. The builder fills the token label
 * and the card list that the other methods read, and a card reference that has gone null is
 * skipped.
 */
#include "economy/store_panel.h"

#include "economy/store_item_widget.h"
#include "economy/token_store_entry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/character_repository.h"

#include <exception>
#include <optional>
#include <string>

namespace game {

void StorePanel::Open() {
    UiPanel::Open();
    UpdateTokensText();
    engine::Detach(CheckLimits());
}

void StorePanel::OnEnable() { UpdateTokensText(); }

void StorePanel::UpdateTokensText() {
    auto* character = PlayerCharacter::Instance();
    if (auto* t = tokensText.get()) t->SetText(std::to_string(character != nullptr ? character->tokens : 0));
}

engine::Task<> StorePanel::CheckLimits() {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) co_return;
    player_feedback::ShowGlobalLoader();
    std::optional<StoreLimitEntityList> limits;
    try {
        auto reply = co_await CharacterRepository().GetStoreLimits(character->characterId);
        // A reply without success or data leaves `limits` empty, so it ends like a thrown error:
        // the panel closes.
        if (reply.success && reply.data) limits = std::move(*reply.data);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Cannot fetch the token store limits ") + e.what());
    }
    // Reached after a caught exception too, so a failed request neither leaves the loader up nor
    // keeps the purchase flag set.
    player_feedback::HideGlobalLoader();
    isPurchaseRunning = false;
    if (!limits) {
        Close();
        co_return;
    }
    for (auto& cardRef : storeItemWidgets) {
        auto* card = cardRef.get();
        if (card == nullptr) continue;
        // The server lists only the purchases of its window: an item it leaves out was not
        // bought within it.
        int bought = 0;
        // With entries (item 5, bought 2) and (item 9, bought 1), the card of item 5 gets 2 and a
        // card of item 7 keeps 0. If an item were listed twice, the last entry would count.
        if (limits->items)
            for (const StoreLimitEntity& entry : *limits->items)
                if (entry.itemId == card->gameItemId) bought = entry.totalBought;
        card->SetLimitLabel(bought);
    }
}

void BuildStorePanelParts(StorePanel* panel, const std::vector<TokenStoreEntry>& cards) {
    auto* root = panel->gameObject();
    panel->tokensText = engine::GameObject::Create("tokensText", root)->AddComponent<engine::Text>();
    // Without a scroll rect or its content, the cards go directly under the panel.
    engine::GameObject* cardsParent = root;
    if (auto* scroll = panel->scrollRect.get())
        if (auto* content = scroll->content.get()) cardsParent = content;
    for (size_t i = 0; i < cards.size(); ++i) {
        auto* card = StoreItemWidgetPrefab(cardsParent, "storeItemWidgets" + std::to_string(i), cards[i], panel);
        panel->storeItemWidgets.emplace_back(card->GetComponent<StoreItemWidget>());
    }
}

}  // namespace game
