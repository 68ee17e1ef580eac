#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <string>

namespace game {

class ObjectPool;

// The missiles of ranged attacks, one pool per kind.
class BattleProjectileManager : public engine::Component {
public:
    engine::Ref<ObjectPool> energyProjectilePool;
    engine::Ref<ObjectPool> fireProjectilePool;
    engine::Ref<ObjectPool> poisonProjectilePool;
    engine::Ref<ObjectPool> spearProjectilePool;
    engine::Ref<ObjectPool> arrowProjectilePool;

    void SpawnProjectile(engine::Vector3 start, engine::Vector3 target, const std::string& shootType);
    // The pool of the shoot type; every type it does not know flies as energy.
    engine::GameObject* GetProjectile(const std::string& shootType);

    // The five pools under `object`, each missile hiding after 2 s.
    static BattleProjectileManager* Build(engine::GameObject* object);

protected:
    void OnStart() override;
};

}  // namespace game
