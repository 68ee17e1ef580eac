#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// The guild-war result inside a chat row.
class ChatGuildBattleResultWidget : public engine::Component {
public:
    engine::Ref<engine::Text> winLoseText;
    engine::Ref<engine::Text> guildWarPointsText;
};

engine::GameObject* ChatGuildBattleResultWidgetPrefab(engine::GameObject* parent);

}  // namespace game
