/*
 * Assembles the idle-battle screen's objects in code and gives its fighters one randomly picked
 * monster. The prefab function wires manager, fighters, pools and chest together; OnAwake then
 * seeds the random source, and SetInfo, called from OnStart, draws the monster from it. The
 * fighters keep using that same source for their hits and miss effects, so one seed determines the
 * whole sequence of draws.
 */
#include "battle/idle_battle_timer_manager.h"

#include "battle/hit_label.h"
#include "battle/idle_battle_timer_attack_controller.h"
#include "battle/idle_battle_timer_chest_animation.h"
#include "battle/idle_battle_timer_creatures_controller.h"
#include "battle/pooled_effect.h"
#include "engine/core/random.h"
#include "engine/rig/character_rig.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "model/editor_content.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "ui/base_character_avatar.h"
#include "ui/monster_avatar.h"
#include "ui/object_pool.h"

#include <memory>

namespace game {

// The seed has to be set before OnStart, whose monster pick is already a draw; it costs the shared
// generator a single number.
void IdleBattleTimerManager::OnAwake() { random.Seed(engine::Random::Generator().NextUInt()); }

void IdleBattleTimerManager::SetInfo() {
    // The labels' pool is made ready before the fighters are set up, since the first blow already
    // takes a label.
    if (auto* labels = hitLabelPool.get()) labels->Initialize();
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const MonsterDatabase* database = MonsterDatabase::Instance();
    std::shared_ptr<const MonsterData> monster;
    if (database != nullptr) {
        // Without a character the band of level 1 is used.
        const auto band = database->GetMonstersForPlayerLevel(character ? character->GetCurrentLevel() : 1);
        // The upper bound is exclusive, so a band of four gives an index from 0 to 3; the fallback
        // by name uses no draw.
        monster = band.empty() ? database->GetMonsterByName("Troll")
                               : band[static_cast<size_t>(random.Range(0, static_cast<int>(band.size())))];
    }
    // The combatants first: a model that is ready at once starts the attack loop right away.
    if (auto* attacks = attackController.get(); attacks != nullptr && monster != nullptr) attacks->SetInfo(*monster);
    // Called even when no monster was found, because it also dresses the character.
    if (auto* fighters = creaturesController.get()) fighters->SetInfo(monster);
}

void IdleBattleTimerManager::OpenChest() {
    if (auto* chest = chestAnimation.get()) chest->OpenChest();
}

IdleBattleTimerManager* IdleBattleTimerManagerPrefab(engine::GameObject* parent) {
    using engine::GameObject;
    auto* root = GameObject::Create("idleBattleTimer", parent);
    auto* manager = root->AddComponent<IdleBattleTimerManager>();

    auto* fighters = GameObject::Create("creaturesController", root);
    auto* creatures = fighters->AddComponent<IdleBattleTimerCreaturesController>();
    // The attack loop reaches the attack controller, the pools and the random source through this
    // back reference; without it the figure would only swing.
    creatures->manager = manager;
    auto content = EditorContent::Current();
    auto* figure =
        BaseCharacterAvatarPrefab(fighters, content ? content->characterRigSprites.ToSpriteCollection() : nullptr);
    figure->SetName("baseCharacterAvatar");
    creatures->baseCharacterAvatar = figure->GetComponent<BaseCharacterAvatar>();
    // The character stands on the left, looking at the monster.
    if (auto* rig = creatures->baseCharacterAvatar->characterRig.get()) rig->SetFacing(engine::RigFacing::Right);
    creatures->monsterAvatar = MonsterAvatarPrefab(fighters)->GetComponent<MonsterAvatar>();
    manager->creaturesController = creatures;
    manager->attackController =
        GameObject::Create("attackController", root)->AddComponent<IdleBattleTimerAttackController>();

    auto* labels = GameObject::Create("hitLabelPool", root)->AddComponent<ObjectPool>();
    // The template must be in place before SetInfo initializes this pool.
    labels->templateObject = HitLabelPrefab;
    manager->hitLabelPool = labels;
    manager->baseHitPool = CreateEffectPool(root, "baseHitPool", 1);
    manager->poofPool = CreateEffectPool(root, "poofPool", 1);
    manager->missPool = CreateEffectPool(root, "missPool", 1);

    auto* chestObject = GameObject::Create("chestAnimation", root);
    auto* chest = chestObject->AddComponent<IdleBattleTimerChestAnimation>();
    auto* closed = GameObject::Create("closedSprite", chestObject);
    closed->AddComponent<engine::Image>("Sprites/idle_chest_closed");
    chest->closedSprite = closed;
    // Created inactive to agree with the chest's initial `isOpened` of false; opening and
    // resetting swap which of the two sprites is active.
    auto* opened = GameObject::Create("openedSprite", chestObject, false);
    opened->AddComponent<engine::Image>("Sprites/idle_chest_open");
    chest->openedSprite = opened;
    manager->chestAnimation = chest;
    // The listener holds a Ref, so a tap after the manager is gone does nothing.
    engine::Ref<IdleBattleTimerManager> self(manager);
    GameObject::Create("OpenChest", chestObject)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* m = self.get()) m->OpenChest();
    });
    return manager;
}

}  // namespace game
