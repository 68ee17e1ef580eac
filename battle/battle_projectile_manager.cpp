/*
 * Launches the missile of a ranged attack from a pool picked by the attack's shoot type. `Build`
 * creates the pools and `OnStart` initialises them; after that `SpawnProjectile` takes an object
 * through `GetProjectile` and hands its `Projectile` the start and target. Many shoot types share
 * few pools, so the type decides the missile's look but is not passed on to it.
 */
#include "battle/battle_projectile_manager.h"

#include "battle/pooled_effect.h"
#include "battle/projectile.h"
#include "ui/object_pool.h"
#include "ui/self_destroy.h"

namespace game {

namespace {

ObjectPool* ProjectilePool(engine::GameObject* parent, const std::string& name) {
    ObjectPool* pool = CreateEffectPool(parent, name, 2, [name](engine::GameObject* owner) {
        auto* copy = engine::GameObject::Create(name, owner, false);
        copy->AddComponent<Projectile>();
        return copy;
    });
    // The self-destroy is added after the build; the missile finds it once built.
    engine::Prefab make = pool->templateObject;
    // `make` is a copy of the earlier maker. Calling `pool->templateObject` from inside the new
    // one would make it call itself without end.
    pool->templateObject = [make](engine::GameObject* owner) {
        engine::GameObject* copy = make(owner);
        if (auto* projectile = copy->GetComponent<Projectile>())
            projectile->selfDestroy = copy->GetComponent<SelfDestroy>();
        return copy;
    };
    return pool;
}

}  // namespace

BattleProjectileManager* BattleProjectileManager::Build(engine::GameObject* object) {
    auto* manager = object->AddComponent<BattleProjectileManager>();
    manager->energyProjectilePool = ProjectilePool(object, "energyProjectilePool");
    manager->fireProjectilePool = ProjectilePool(object, "fireProjectilePool");
    manager->poisonProjectilePool = ProjectilePool(object, "poisonProjectilePool");
    manager->spearProjectilePool = ProjectilePool(object, "spearProjectilePool");
    manager->arrowProjectilePool = ProjectilePool(object, "arrowProjectilePool");
    return manager;
}

void BattleProjectileManager::OnStart() {
    for (auto* pool : {&energyProjectilePool, &fireProjectilePool, &poisonProjectilePool, &spearProjectilePool,
                       &arrowProjectilePool})
        if (ObjectPool* p = pool->get()) p->Initialize();
}

// Several words map to one pool: "axe" takes a spear, "smallstone" an arrow and "earth" a poison
// missile, while an empty or new word keeps the energy default. The result is null when the pool
// is not set or gives no object.
engine::GameObject* BattleProjectileManager::GetProjectile(const std::string& shootType) {
    engine::Ref<ObjectPool>* pool = &energyProjectilePool;
    if (shootType == "huntingspear" || shootType == "royalspear" || shootType == "spear" || shootType == "axe") {
        pool = &spearProjectilePool;
    } else if (shootType == "arrow" || shootType == "smallstone") {
        pool = &arrowProjectilePool;
    } else if (shootType == "poison" || shootType == "earth") {
        pool = &poisonProjectilePool;
    } else if (shootType == "fire") {
        pool = &fireProjectilePool;
    }
    ObjectPool* p = pool->get();
    return p ? p->GetObject() : nullptr;
}

// With no object or no `Projectile` on it, the shot is skipped silently; callers get no sign of
// it.
void BattleProjectileManager::SpawnProjectile(engine::Vector3 start, engine::Vector3 target,
                                              const std::string& shootType) {
    engine::GameObject* object = GetProjectile(shootType);
    Projectile* projectile = object ? object->GetComponent<Projectile>() : nullptr;
    if (projectile) projectile->Init(start, target);
}

}  // namespace game
