#pragma once
#include "battle/battle_hit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class ObjectPool;

// The small burst at a hit.
class BattleBaseEffectsManager : public engine::Component {
public:
    engine::Ref<ObjectPool> baseHitEffectPool;
    engine::Ref<ObjectPool> poofEffectPool;
    engine::Ref<ObjectPool> missEffectPool;
    engine::Ref<ObjectPool> critEffectPool;
    engine::Ref<ObjectPool> kaPowEffectPool;

    // A landed heal shows nothing; a landed hit a base burst, with a crit and a ka-pow burst
    // when marked; a miss a poof or a miss burst.
    void SpawnEffect(engine::Vector3 position, const BattleHit& hit);
    engine::GameObject* GetBaseHitEffect();
    engine::GameObject* GetCritEffect();
    engine::GameObject* GetKaPowEffect();
    // A poof or a miss burst, equally likely (a look only: the cosmetic stream).
    engine::GameObject* GetRandomMissEffect();

    // The five pools under `object`, each burst hiding after 1 s.
    static BattleBaseEffectsManager* Build(engine::GameObject* object);

protected:
    void OnStart() override;
};

}  // namespace game
