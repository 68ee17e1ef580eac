#pragma once
#include <string>

#include "engine/core/object.h"
#include "model/guild.h"
#include "ui/game_popup.h"

namespace game {

class GuildInfoWidget;

// Announces the guild the server assigned to the character.
class PopupGuildAssigment : public GamePopup {
public:
    engine::Ref<GuildInfoWidget> guildInfoWidget;

    // The character's guild (the server recorded it already: nothing is posted), the card of
    // that guild, then opened with the dim background.
    void SetInfo(Guild guild);
    void OverrideClose() override;
};

PopupGuildAssigment* PopupGuildAssigmentPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
