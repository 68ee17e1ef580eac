#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "net/guild_war_entity.h"

namespace game {

class BaseCharacterAvatar;
class GuildWarPointsWidget;
class GuildWarVersusWidget;

// One recorded guild war: who fought, the points, won or lost, and the opponents.
class LastGuildWarWidget : public engine::Component {
public:
    engine::Ref<BaseCharacterAvatar> baseCharacterAvatar;
    engine::Ref<engine::Text> profLevelText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<GuildWarPointsWidget> warPointsWidget;
    engine::Ref<engine::GameObject> winBadge;
    engine::Ref<engine::GameObject> loseBadge;
    std::vector<engine::Ref<GuildWarVersusWidget>> versusWidgets;

    // Opponents beyond the badges are not shown.
    void SetInfo(const GuildWarEntity& entity);
};

engine::GameObject* LastGuildWarWidgetPrefab(engine::GameObject* parent, int versusCount);

}  // namespace game
