#include "ui/ui_sound_manager.h"

namespace game {

void UiSoundManager::OnAwake() {
    if (!ClaimInstance(this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void UiSoundManager::PlaySound(const std::string& clip) {
    if (!isSoundEnabled || clip.empty()) return;
}

}  // namespace game
