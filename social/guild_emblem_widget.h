#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "model/guild.h"

namespace game {

// A guild's emblem (chat rows, cards, the character list, PvP camps).
class GuildEmblemWidget : public engine::Component {
public:
    // Show the played character's guild when the widget first starts.
    bool usePlayerPref = false;
    // Shown when the widget first starts, unless None.
    Guild guild = Guild::None;
    // Sprite for a guild without an emblem.
    std::string guildNone;
    engine::Ref<engine::Image> emblem;

    // The guild's emblem, or `guildNone` when the assets have none for it. Does nothing before
    // the assets database exists.
    void SetInfo(Guild guild);

protected:
    void OnStart() override;
};

engine::GameObject* GuildEmblemWidgetPrefab(engine::GameObject* parent);

}  // namespace game
