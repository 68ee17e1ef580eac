#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "model/monster_data.h"
#include "net/character_entity.h"

#include <memory>

namespace game {

class BaseCharacterAvatar;
class MonsterAvatar;

// One fighter's slot of the guild war: a player, a monster or empty.
class GuildWarCharacterWidget : public engine::Component {
public:
    engine::Ref<BaseCharacterAvatar> baseCharacterAvatar;
    engine::Ref<MonsterAvatar> monsterAvatar;
    engine::Ref<engine::Text> labelText;

    // "Lv. 12 Knight".
    void SetInfo(const CharacterEntity& entity);
    void SetInfo(std::shared_ptr<const MonsterData> monster);
    void Clear();
};

engine::GameObject* GuildWarCharacterWidgetPrefab(engine::GameObject* parent);

}  // namespace game
