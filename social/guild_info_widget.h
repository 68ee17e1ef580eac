#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/guild.h"

namespace game {

class GuildEmblemWidget;
class GuildWarPointsWidget;

// A guild's card: emblems, background, name and description (the guild panel, the loader, the
// guild assignment popup).
class GuildInfoWidget : public engine::Component {
public:
    Guild guild = Guild::None;
    // Marks the played character's own guild; a card may have none.
    engine::Ref<engine::GameObject> yourGuildBadge;
    engine::Ref<GuildEmblemWidget> emblem_1;
    engine::Ref<GuildEmblemWidget> emblem_2;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> desc;
    // Background sprite of a card without guild asset.
    std::string guildNoneBg;
    engine::Ref<GuildWarPointsWidget> guildWarPointsWidget;

    // Fills the card for `guild`: placeholders while the assets are not loaded, the guild's
    // asset when there is one, otherwise the card of a castle nobody holds.
    void SetInfo();
    // Shows the points label with the number.
    void SetWarPoints(int points);
    // The card's button: the guild panel's inside view of this card's guild; nothing where
    // there is no guild panel (the loader).
    void HandleOpen();

protected:
    void OnEnable() override { SetInfo(); }
};

engine::GameObject* GuildInfoWidgetPrefab(engine::GameObject* parent);

}  // namespace game
