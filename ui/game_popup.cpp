/*
 * Supplies the shared opening and closing steps. OverrideOpen and OverrideClose are the virtual
 * entry points, and a popup that overrides them can still call the protected pair.
 */
#include "ui/game_popup.h"

#include "engine/ui/input_blocker.h"
#include "ui/ui_sound_manager.h"

namespace game {

void GamePopup::OpenPopup() {
    gameObject()->SetActive(true);
    Open();
    // The background keeps its blocker between openings, so the check prevents a second one.
    if (auto* dim = DimBackground(); dim && !dim->GetComponent<engine::InputBlocker>())
        dim->AddComponent<engine::InputBlocker>();
}

void GamePopup::ClosePopup() {
    if (auto* sound = UiSoundManager::Instance()) sound->PlayClose();
    gameObject()->SetActive(false);
    CloseWithoutDestroy();
}

void GamePopup::OverrideOpen() { OpenPopup(); }

void GamePopup::OverrideClose() { ClosePopup(); }

}  // namespace game
