#include "ui/monster_avatar.h"

namespace game {

void MonsterAvatar::SetInfo(std::shared_ptr<const MonsterData> monsterData, float, float, float, int,
                            std::function<void()> callback) {
    monster = std::move(monsterData);
    shownModel = monster ? monster->name : std::string();
    if (callback) callback();
}

engine::GameObject* MonsterAvatarPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("monsterAvatar", parent);
    root->AddComponent<MonsterAvatar>();
    return root;
}

}  // namespace game
