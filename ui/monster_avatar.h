#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "model/monster_data.h"

namespace game {

// A monster's model in an interface slot. The model is loaded by the monster's name; here the
// avatar keeps the name of the monster it shows.
class MonsterAvatar : public engine::Component {
public:
    // Zeros give the default scale and sorting; `callback` may be empty.
    void SetInfo(std::shared_ptr<const MonsterData> monsterData, float scaleX = 0, float scaleY = 0, float scaleZ = 0,
                 int sortingOrder = 0, std::function<void()> callback = {});

    std::shared_ptr<const MonsterData> monster;
    std::string shownModel;
};

engine::GameObject* MonsterAvatarPrefab(engine::GameObject* parent);

}  // namespace game
