#pragma once
#include <string>

#include "ui/game_popup.h"

namespace game {

// A tutorial popup (the general, the expedition and the class tutorial); its pages are content.
class PopupTutorial : public GamePopup {
public:
    // A button on the pages: the community invite link in the system browser.
    void OpenDiscord();
};

// A hidden tutorial popup named `name` showing `title`, with the buttons "OpenDiscord" and
// "OverrideClose".
engine::GameObject* PopupTutorialPrefab(engine::GameObject* parent, const std::string& name, const std::string& title);

}  // namespace game
