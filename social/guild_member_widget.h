#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "net/character_entity.h"

namespace game {

class BaseCharacterAvatar;
class GuildWarPointsWidget;

// One row of a guild's members.
class GuildMemberWidget : public engine::Component {
public:
    engine::Ref<BaseCharacterAvatar> baseCharacterAvatar;
    engine::Ref<engine::Text> profLevelText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<GuildWarPointsWidget> warPointsWidget;

    void SetInfo(const CharacterEntity& entity);
    // An empty row: "---".
    void Clear();
};

engine::GameObject* GuildMemberWidgetPrefab(engine::GameObject* parent);

// "Knight lv. 12": the class member name and the level of `exp`.
std::string ProfLevelText(const CharacterEntity& entity);

}  // namespace game
