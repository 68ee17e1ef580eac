#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace game {

// The short interface sounds, through one audio source, behind one on/off switch.
class UiSoundManager : public engine::Component, public engine::FirstInstanceWins<UiSoundManager> {
public:
    std::string buttonClick;
    std::string notification;
    std::string success;
    std::string error;
    std::string popup;
    std::string close;
    std::string swipe;
    std::string successWoosh;
    std::string eat;
    // Not stored between runs: each run starts with the scene's value.
    bool isSoundEnabled = true;

    // Plays the clip once; sounds may overlap. Silent when sound is off or the clip is missing.
    void PlaySound(const std::string& clip);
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

}  // namespace game
