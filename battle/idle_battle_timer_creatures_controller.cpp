/*
 * Plays an endless exchange of blows between the character's figure and a monster's model, using
 * animations and pooled effects. SetInfo dresses the figure and requests the model; the avatar's
 * callback then scales and turns that model and starts the attack loop, so no blow falls before
 * there is a model. Each player blow takes its hit, its draws and its effects through the manager.
 * The monster remembered by SetInfo lets OnEnable repeat the whole setup.
 */
#include "battle/idle_battle_timer_creatures_controller.h"

#include "battle/hit_label.h"
#include "battle/idle_battle_timer_attack_controller.h"
#include "battle/idle_battle_timer_manager.h"
#include "engine/rig/character_rig.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"
#include "model/game_item.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "net/character_entity.h"
#include "ui/base_character_avatar.h"
#include "ui/monster_avatar.h"
#include "ui/object_pool.h"

#include <cmath>

namespace game {

namespace {

constexpr float kBeatSeconds = 1.5f;

// No character, no equipped weapon or a weapon without its item all count as false, so the figure
// falls back to the slash.
bool WearsDistanceWeapon() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const PlayerItem* weapon = character ? character->playerInventory.weaponEqItem.get() : nullptr;
    return weapon != nullptr && weapon->gameItem() && weapon->gameItem()->weaponTypeEnum == WeaponType::Distance;
}

// A copy from `pool` over `at`.
engine::GameObject* TakeFrom(const engine::Ref<ObjectPool>& pool, const engine::GameObject* at) {
    // Null when the pool is missing or gives nothing; without `at` the copy stays where the pool
    // left it.
    ObjectPool* source = pool.get();
    engine::GameObject* copy = source != nullptr ? source->GetObject() : nullptr;
    if (copy != nullptr && at != nullptr) copy->transform().SetPosition(at->transform().position());
    return copy;
}

}  // namespace

void IdleBattleTimerCreaturesController::SetInfo(std::shared_ptr<const MonsterData> monster) {
    // Copied here because the parameter is moved into the avatar below, and OnEnable needs the
    // monster again.
    monster_ = monster;
    if (auto* figure = baseCharacterAvatar.get()) figure->SetInfo(CharacterEntity::FromPlayerCharacter());
    MonsterAvatar* avatar = monsterAvatar.get();
    if (avatar == nullptr) return;
    // The model may arrive after this component is gone, so the callback goes through a Ref
    // instead of a bare `this`.
    engine::Ref<IdleBattleTimerCreaturesController> self(this);
    avatar->SetInfo(std::move(monster), engine::Vector3(1, 1, 1), 3, [self](engine::GameObject* model) {
        if (auto* controller = self.get()) controller->OnMonsterLoaded(model);
    });
}

void IdleBattleTimerCreaturesController::OnEnable() {
    // Does nothing on an enable that comes before the first SetInfo, as no monster is stored yet.
    if (monster_) SetInfo(monster_);
}

void IdleBattleTimerCreaturesController::OnMonsterLoaded(engine::GameObject* model) {
    MonsterAvatar* avatar = monsterAvatar.get();
    if (model == nullptr || avatar == nullptr) return;
    engine::Transform& transform = model->transform();
    switch (avatar->characterAnimatorType) {
        case CharacterAnimatorType::CharacterRig: transform.localScale = scaleCharacterRig; break;
        case CharacterAnimatorType::MonsterRig: transform.localScale = scaleMonsterRig; break;
        case CharacterAnimatorType::SkeletalMonster: transform.localScale = scaleSkeletalMonster; break;
        default: break;
    }
    // The character stands on the left: the monster looks at it.
    if (avatar->characterAnimatorType == CharacterAnimatorType::SkeletalMonster) {
        // Negating the absolute value mirrors the model whatever the sign of the configured scale:
        // both 70 and -70 end as -70.
        transform.localScale.x = -std::fabs(transform.localScale.x);
    } else if (avatar->characterAnimatorType == CharacterAnimatorType::CharacterRig) {
        if (auto* rig = avatar->characterRig.get()) rig->SetFacing(engine::RigFacing::Left);
    }
    // SetInfo can run more than once, and each loaded model comes through here; without the stop,
    // two loops would strike side by side.
    StopRoutine(attackCoroutine);
    attackCoroutine = StartRoutine(AttackLoop());
    transform.localPosition = avatar->characterAnimatorType == CharacterAnimatorType::CharacterRig
                                  ? engine::Vector3(0, 50, 0)
                                  : engine::Vector3(0, 0, 0);
}

engine::Routine IdleBattleTimerCreaturesController::AttackLoop() {
    while (true) {
        PlayerAttack();
        co_await engine::WaitSeconds(kBeatSeconds);
        MonsterAttack();
        co_await engine::WaitSeconds(kBeatSeconds);
    }
}

void IdleBattleTimerCreaturesController::PlayerAttack() {
    if (auto* figure = baseCharacterAvatar.get())
        if (auto* rig = figure->characterRig.get())
            rig->Play(WearsDistanceWeapon() ? engine::CharacterRigAnimation::BowShot
                                            : engine::CharacterRigAnimation::Slash);
    IdleBattleTimerManager* show = manager.get();
    IdleBattleTimerAttackController* attacks = show ? show->attackController.get() : nullptr;
    // Checked only after the animation has started, so the figure swings even when no hit can be
    // computed.
    if (attacks == nullptr) return;
    const BattleHit hit = attacks->GetPlayerBattleHit(show->random);
    MonsterAvatar* avatar = monsterAvatar.get();
    const engine::GameObject* target = avatar ? avatar->instantiatedGo.get() : nullptr;
    if (engine::GameObject* label = TakeFrom(show->hitLabelPool, target))
        if (auto* hitLabel = label->GetComponent<HitLabel>()) hitLabel->SetInfo(hit);
    // A miss shows one of two effects with equal chance: a draw of 1 takes the poof, 0 the miss. A
    // heal that lands gets its label but no effect.
    if (!hit.isHit) {
        TakeFrom(show->random.Range(0, 2) == 1 ? show->poofPool : show->missPool, target);
    } else if (!hit.isHeal) {
        TakeFrom(show->baseHitPool, target);
    }
}

// Animation only: no hit is rolled and no label or effect appears over the character.
void IdleBattleTimerCreaturesController::MonsterAttack() {
    MonsterAvatar* avatar = monsterAvatar.get();
    if (avatar == nullptr) return;
    switch (avatar->characterAnimatorType) {
        case CharacterAnimatorType::CharacterRig:
            if (auto* rig = avatar->characterRig.get()) rig->Play(engine::CharacterRigAnimation::Slash);
            break;
        case CharacterAnimatorType::MonsterRig:
            if (auto* rig = avatar->monsterRig.get()) rig->Play(engine::MonsterRigAnimation::Attack);
            break;
        case CharacterAnimatorType::SkeletalMonster:
            if (auto* skeleton = avatar->skeletalAnimation.get()) skeleton->SetAnimation(0, "Attack", false);
            break;
        default: break;
    }
}

}  // namespace game
