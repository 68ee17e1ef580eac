#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "model/monster_data.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

// A monster's model in an interface slot. The model is loaded by the monster's name; here the
// avatar keeps the name of the monster it shows and how it was asked to show it.
class MonsterAvatar : public engine::Component {
public:
    // Zeros give the default scale and sorting; `callback` may be empty and runs once the model
    // is shown.
    void SetInfo(std::shared_ptr<const MonsterData> monsterData, float scaleX = 0, float scaleY = 0, float scaleZ = 0,
                 int sortingOrder = 0, std::function<void()> callback = {});
    // Puts the shown model's sorting group on `layer` at `order`.
    void SetModelSorting(const std::string& layer, int order);

    std::shared_ptr<const MonsterData> monster;
    std::string shownModel;
    float customScaleX = 0;
    float customScaleY = 0;
    float customScaleZ = 0;
    int customSortingOrder = 0;
    std::string modelSortingLayer;
    int modelSortingOrder = 0;
};

engine::GameObject* MonsterAvatarPrefab(engine::GameObject* parent);

}  // namespace game
