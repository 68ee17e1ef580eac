#pragma once
#include "model/guild.h"
#include "ui/game_popup.h"

namespace game {

// Announces the guild the server assigned to the character.
class PopupGuildAssigment : public GamePopup {
public:
    // Shows the guild and opens the popup.
    void SetInfo(Guild guild) {
        currentGuild = guild;
        OpenPopup();
    }

    Guild currentGuild = Guild::None;
};

}  // namespace game
