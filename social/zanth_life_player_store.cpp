/*
 * Keeps a stall's label in step with its data. SetAsLoading marks the stall as busy, and SetInfo
 * stores the result, present or not, and ends the loading. A tap meanwhile only gets a toast.
 */
#include "social/zanth_life_player_store.h"

#include "model/notification_type.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "ui/translation_manager.h"

namespace game {

void ZanthLifePlayerStore::SetInfo(std::optional<PlayerStoreEntity> entity) {
    // The parameter is moved from here, so the label below reads the member instead.
    currentPlayerStoreEntity = std::move(entity);
    if (auto* label = playerNameText.get())
        label->SetText(currentPlayerStoreEntity ? currentPlayerStoreEntity->playerName
                                                : TranslationManager::Translate("Empty"));
    isLoading = false;
}

void ZanthLifePlayerStore::SetAsLoading() {
    isLoading = true;
    if (auto* label = playerNameText.get()) label->SetText("Loading...");
}

void ZanthLifePlayerStore::HandleAction() {
    if (isLoading) {
        player_feedback::Toast("Loading...", NotificationType::Warning);
        return;
    }
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Level 14 gets the toast, level 15 does not.
    if (character && character->GetCurrentLevel() < MinimumLevel) {
        player_feedback::Toast("Player stores are available from level 15.", NotificationType::Warning);
        return;
    }
}

}  // namespace game
