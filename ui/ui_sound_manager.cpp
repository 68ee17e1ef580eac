/*
 * Plays interface sounds through one shared source and builds the object that holds the source and
 * the clips. The named play methods in the class all pass through PlaySound, so the switch and the
 * missing-part checks live there alone.
 */
#include "ui/ui_sound_manager.h"

namespace game {

void UiSoundManager::OnAwake() {
    // The claim comes first, so that a copy which loses it returns before being marked to survive
    // scene loads.
    if (!ClaimInstance(this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void UiSoundManager::PlaySound(const engine::AudioClip& clip) {
    if (!isSoundEnabled || !clip.IsSet()) return;
    if (auto* source = audioSource.get()) source->PlayOneShot(clip);
}

engine::GameObject* UiSoundManagerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("UiSoundManager", parent);
    auto* manager = root->AddComponent<UiSoundManager>();
    manager->audioSource = root->AddComponent<engine::AudioSource>();
    manager->buttonClick = {"ui_click"};
    manager->notification = {"ui_notification"};
    manager->success = {"ui_success"};
    manager->error = {"ui_error"};
    manager->popup = {"ui_popup"};
    manager->close = {"ui_close"};
    manager->swipe = {"ui_swipe"};
    manager->successWoosh = {"ui_success_woosh"};
    manager->eat = {"ui_eat"};
    return root;
}

}  // namespace game
