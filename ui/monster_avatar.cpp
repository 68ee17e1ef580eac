#include "ui/monster_avatar.h"

namespace game {

void MonsterAvatar::SetInfo(std::shared_ptr<const MonsterData> monsterData, float scaleX, float scaleY, float scaleZ,
                            int sortingOrder, std::function<void()> callback) {
    monster = std::move(monsterData);
    shownModel = monster ? monster->name : std::string();
    customScaleX = scaleX;
    customScaleY = scaleY;
    customScaleZ = scaleZ;
    customSortingOrder = sortingOrder;
    if (callback) callback();
}

void MonsterAvatar::SetModelSorting(const std::string& layer, int order) {
    modelSortingLayer = layer;
    modelSortingOrder = order;
}

engine::GameObject* MonsterAvatarPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("monsterAvatar", parent);
    root->AddComponent<MonsterAvatar>();
    return root;
}

}  // namespace game
