/*
 * Turns the monster model templates of the content into prefabs that can be created by asset
 * reference. RegisterMonsterModelPrefabs puts one factory per template into the engine's
 * catalogue, and a factory calls MonsterModelPrefab when a model is asked for. The character rig
 * sprites are converted once and shared by all the factories.
 */
#include "app/monster_model_prefabs.h"

#include "battle/battle_object_config.h"
#include "engine/assets/asset_provider.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"
#include "engine/ui/sprite_renderer.h"
#include "ui/base_character_avatar.h"
#include "ui/character_creator_controller.h"
#include "ui/is_skeletal_monster_flag.h"

#include <string>

namespace game {

namespace {

// "a/b/wolf" gives "wolf"; a reference without a slash is returned whole.
std::string ObjectName(const std::string& assetReference) {
    const auto slash = assetReference.rfind('/');
    return slash == std::string::npos ? assetReference : assetReference.substr(slash + 1);
}

}  // namespace

engine::GameObject* MonsterModelPrefab(engine::GameObject* parent, const MonsterModelTemplate& model,
                                       std::shared_ptr<const engine::SpriteCollection> rigSprites) {
    auto* root = engine::GameObject::Create(ObjectName(model.assetReference), parent);
    // The figure's parts are drawn in order as one; a screen showing it puts the whole group.
    root->AddComponent<engine::SortingGroup>();
    switch (model.kind) {
        case MonsterModelKind::MonsterRig:
            root->AddComponent<engine::MonsterRig>();
            break;
        case MonsterModelKind::SkeletalMonster:
            root->AddComponent<engine::SkeletalAnimation>();
            root->AddComponent<IsSkeletalMonsterFlag>();
            break;
        case MonsterModelKind::CharacterRig: {
            auto* rig = root->AddComponent<engine::CharacterRig>();
            // The parameter is this call's own shared pointer, so moving it leaves the factory's
            // copy intact. The other kinds do not use the sprites.
            rig->SetSpriteCollection(std::move(rigSprites));
            auto* hair = root->AddComponent<CharacterCreatorController>();
            hair->characterRig = rig;
            auto* avatar = root->AddComponent<BaseCharacterAvatar>();
            avatar->characterRig = rig;
            // The avatar needs both the rig and the hair controller, so it is added after them.
            avatar->characterCreatorController = hair;
            break;
        }
    }
    // Added for every kind, so code placing a model can read its offsets and scale without knowing
    // the figure.
    auto* config = root->AddComponent<BattleObjectConfig>();
    config->yOffset = model.yOffset;
    config->yCanvasOffset = model.yCanvasOffset;
    config->isCustomScale = model.isCustomScale;
    config->customScale = model.customScale;
    return root;
}

void RegisterMonsterModelPrefabs(const EditorContent& content) {
    auto rigSprites = content.characterRigSprites.ToSpriteCollection();
    auto& catalog = engine::PrefabCatalog::Instance();
    for (const MonsterModelTemplate& model : content.monsterModelPrefabs) {
        // Captures a copy of the template and a share of the sprites, because the factory stays in
        // the catalogue after this call and must not refer back to `content`.
        catalog.Register(model.assetReference, [model, rigSprites](engine::GameObject* parent) {
            return MonsterModelPrefab(parent, model, rigSprites);
        });
    }
}

}  // namespace game
