#pragma once
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

// The short interface sounds, through one audio source, behind one on/off switch. Lives in the
// first scene and survives every load; a later copy destroys its own object.
class UiSoundManager : public engine::Component, public engine::FirstInstanceWins<UiSoundManager> {
public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClip buttonClick;
    engine::AudioClip notification;
    engine::AudioClip success;
    engine::AudioClip error;
    engine::AudioClip popup;
    engine::AudioClip close;
    engine::AudioClip swipe;
    engine::AudioClip successWoosh;
    engine::AudioClip eat;
    // Not stored between runs: each run starts with the scene's value.
    bool isSoundEnabled = true;

    // Plays the clip once; sounds may overlap. Silent when sound is off, or the clip or the
    // audio source is missing.
    void PlaySound(const engine::AudioClip& clip);
    void PlayButtonClick() { PlaySound(buttonClick); }
    void PlayNotification() { PlaySound(notification); }
    void PlaySuccess() { PlaySound(success); }
    void PlaySuccessWoosh() { PlaySound(successWoosh); }
    void PlayError() { PlaySound(error); }
    void PlayPopup() { PlaySound(popup); }
    void PlayClose() { PlaySound(close); }
    void PlaySwipe() { PlaySound(swipe); }
    void PlayEat() { PlaySound(eat); }

protected:
    void OnAwake() override;
};

// The manager with its audio source and the nine clips ("ui_click", "ui_notification", ...).
engine::GameObject* UiSoundManagerPrefab(engine::GameObject* parent);

}  // namespace game
