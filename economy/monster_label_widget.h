#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "model/monster_data.h"

namespace engine {
class GameObject;
}

namespace game {

// A tappable monster name (the item popup's drop list): the tap opens the monster's panel and
// then runs the owner's callback.
class MonsterLabelWidget : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    std::shared_ptr<const MonsterData> currentMonsterData;
    std::function<void()> callback;

    // The label reads `optionalLabel`, or the monster's name when that is empty.
    void SetInfo(std::shared_ptr<const MonsterData> monsterData, const std::string& optionalLabel,
                 std::function<void()> cb);
    void OnTap();
};

engine::GameObject* MonsterLabelWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
