/*
 * Shows the short burst that fits the outcome of a hit, taking effect objects from five pools and
 * moving them to the hit's position. Build creates the pools on the manager's object and OnStart
 * initializes them. A pool that is missing or hands out nothing leaves that burst out without
 * disturbing the others.
 */
#include "battle/battle_base_effects_manager.h"

#include "battle/battle_random.h"
#include "battle/pooled_effect.h"
#include "ui/object_pool.h"

namespace game {

namespace {

engine::GameObject* From(const engine::Ref<ObjectPool>& pool) {
    ObjectPool* p = pool.get();
    return p ? p->GetObject() : nullptr;
}

// Accepts null, so callers can pass on a pool's answer unchecked.
void Place(engine::GameObject* object, engine::Vector3 position) {
    if (object) object->transform().SetPosition(position);
}

}  // namespace

BattleBaseEffectsManager* BattleBaseEffectsManager::Build(engine::GameObject* object) {
    auto* manager = object->AddComponent<BattleBaseEffectsManager>();
    manager->baseHitEffectPool = CreateEffectPool(object, "baseHitEffectPool", 1);
    manager->poofEffectPool = CreateEffectPool(object, "poofEffectPool", 1);
    manager->missEffectPool = CreateEffectPool(object, "missEffectPool", 1);
    manager->critEffectPool = CreateEffectPool(object, "critEffectPool", 1);
    manager->kaPowEffectPool = CreateEffectPool(object, "kaPowEffectPool", 1);
    return manager;
}

void BattleBaseEffectsManager::OnStart() {
    for (auto* pool : {&baseHitEffectPool, &poofEffectPool, &missEffectPool, &critEffectPool, &kaPowEffectPool})
        if (ObjectPool* p = pool->get()) p->Initialize();
}

void BattleBaseEffectsManager::SpawnEffect(engine::Vector3 position, const BattleHit& hit) {
    // The miss is tested before the heal, so a heal that misses still shows a miss burst. A landed
    // hit that is both crit and ka-pow places three bursts on the same spot.
    if (!hit.isHit) {
        Place(GetRandomMissEffect(), position);
        return;
    }
    if (hit.isHeal) return;
    Place(GetBaseHitEffect(), position);
    if (hit.isCrit) Place(GetCritEffect(), position);
    if (hit.isKaPow) Place(GetKaPowEffect(), position);
}

engine::GameObject* BattleBaseEffectsManager::GetBaseHitEffect() { return From(baseHitEffectPool); }
engine::GameObject* BattleBaseEffectsManager::GetCritEffect() { return From(critEffectPool); }
engine::GameObject* BattleBaseEffectsManager::GetKaPowEffect() { return From(kaPowEffectPool); }

engine::GameObject* BattleBaseEffectsManager::GetRandomMissEffect() {
    // The upper bound is exclusive, so the draw is 0 or 1: 1 gives the poof, 0 the miss burst.
    return BattleRandom::Cosmetic().Range(0, 2) == 1 ? From(poofEffectPool) : From(missEffectPool);
}

}  // namespace game
