/*
 * Creates a monster's model asynchronously and keeps only the one asked for last. SetInfo drops
 * the current model, raises the request number and starts the creation. On completion that number
 * is compared with the current one: a late model is destroyed, a wanted one goes to Show, which
 * stores it and sets its order and scale. OnDisable raises the same number, so a model still
 * loading at that moment is discarded too.
 */
#include "ui/monster_avatar.h"

#include "engine/assets/asset_provider.h"
#include "engine/core/log.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "model/asset_key_map.h"
#include "ui/is_skeletal_monster_flag.h"

#include <string>

namespace game {

void MonsterAvatar::SetInfo(std::shared_ptr<const MonsterData> monster, engine::Vector3 customScale,
                            int customSortingOrder, Callback callback) {
    DestroyInstantiatedGo();
    // Raised before the early exits, so a request that shows nothing still cancels an older one.
    // If a model is loading as request 1 and SetInfo(nullptr) makes it 2, the model arrives with 1
    // and is destroyed.
    const uint64_t request = ++request_;
    monsterData = std::move(monster);
    if (monsterData == nullptr) {
        engine::Log::Info("MonsterAvatar.monsterData is null");
        return;
    }
    const std::string name = monsterData->name;
    const AssetKeyMap* map = AssetKeyMap::Instance();
    const AssetKeyEntry* entry = map != nullptr ? map->GetByKey(name) : nullptr;
    if (entry == nullptr) {
        engine::Log::Error(name + " not found in addressables map.");
        return;
    }
    const std::string assetKey = entry->assetReference;
    engine::GameObject* parent = wrapper.get() != nullptr ? wrapper.get() : gameObject();
    // The avatar may be destroyed before the creation ends, so the handler holds a Ref and its own
    // copies of the values it needs.
    engine::Ref<MonsterAvatar> self(this);
    engine::Assets::InstantiateAsync(assetKey, parent)
        ->OnCompleted([self, request, name, assetKey, customScale, customSortingOrder,
                       callback = std::move(callback)](engine::InstantiateOperation& op) {
            MonsterAvatar* avatar = self.get();
            if (avatar == nullptr || avatar->request_ != request) {
                // A newer monster was asked for, or the avatar was disabled meanwhile.
                if (auto* late = op.Result()) engine::Destroy(late);
                return;
            }
            engine::GameObject* created = op.Succeeded() ? op.Result() : nullptr;
            if (created == nullptr) {
                engine::Log::Error(name + " not found in addressables map.");
                return;
            }
            avatar->Show(created, assetKey, customScale, customSortingOrder);
            // Runs after Show, so the callback can override the scale and sorting order set there.
            // It is not called for a failed or outdated creation.
            if (callback) callback(created);
        });
}

void MonsterAvatar::Show(engine::GameObject* created, const std::string& assetKey, engine::Vector3 customScale,
                         int customSortingOrder) {
    instantiatedGo = created;
    // Zero and negative orders leave the model's own order. Only a sorting group on the created
    // object itself is used; children are not searched.
    if (customSortingOrder > 0)
        if (auto* group = created->GetComponent<engine::SortingGroup>()) group->SetSortingOrder(customSortingOrder);
    // A model may carry more than one kit's component; the last kit of this order wins.
    if (auto* rig = created->GetComponent<engine::MonsterRig>()) {
        created->transform().localScale = kMonsterRigScale;
        monsterRig = rig;
        characterAnimatorType = CharacterAnimatorType::MonsterRig;
    }
    if (auto* rig = created->GetComponent<engine::CharacterRig>()) {
        created->transform().localScale = kCharacterRigScale;
        characterRig = rig;
        characterAnimatorType = CharacterAnimatorType::CharacterRig;
    }
    if (created->GetComponent<IsSkeletalMonsterFlag>() != nullptr) {
        created->transform().localScale = kSkeletalScale;
        skeletalAnimation = created->GetComponentInChildren<engine::SkeletalAnimation>(true);
        characterAnimatorType = CharacterAnimatorType::SkeletalMonster;
    }
    const engine::Vector3 d = customScale - engine::Vector3::Zero();
    // Compares the squared length with 1e-10, so a vector shorter than 0.00001 counts as zero.
    // (60, 60, 1) gives 7201 and replaces the kit's scale, which is why this comes after the kit
    // branches.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) created->transform().localScale = customScale;
    // Headless, a model is drawn as its asset key.
    created->AddComponent<engine::Text>(assetKey);
}

void MonsterAvatar::DestroyInstantiatedGo() {
    if (auto* shown = instantiatedGo.get(); shown != nullptr && !shown->IsDestroying()) engine::Destroy(shown);
    // Cleared right away, without waiting for the destruction to finish, so a second call finds
    // nothing to destroy.
    instantiatedGo = nullptr;
}

void MonsterAvatar::DrawOverPanel(engine::GameObject* model) {
    auto* group = model != nullptr ? model->GetComponentInChildren<engine::SortingGroup>(true) : nullptr;
    if (group == nullptr) return;
    group->SetSortingLayerName("UI");
    group->SetSortingOrder(1002);
}

// Enabling the avatar again does not bring the model back; SetInfo has to be called for that.
void MonsterAvatar::OnDisable() {
    ++request_;
    DestroyInstantiatedGo();
}

engine::GameObject* MonsterAvatarPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("monsterAvatar", parent);
    auto* avatar = root->AddComponent<MonsterAvatar>();
    avatar->wrapper = engine::GameObject::Create("wrapper", root);
    return root;
}

}  // namespace game
