#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <string>

namespace game {

class ObjectPool;

// The named spell effects laid on characters and cells.
class BattleSpellEffectsManager : public engine::Component {
public:
    engine::Ref<ObjectPool> energyObjectPool;
    engine::Ref<ObjectPool> blueshimmerObjectPool;
    engine::Ref<ObjectPool> deathObjectPool;
    engine::Ref<ObjectPool> fireObjectPool;
    engine::Ref<ObjectPool> poisonObjectPool;
    engine::Ref<ObjectPool> healObjectPool;
    engine::Ref<ObjectPool> bloodObjectPool;

    // An effect object of the name's pool; none for a name it does not know.
    engine::GameObject* GetSpellByShootEffect(const std::string& effectName);
    // Shows the named effect at the position and, unless prevented, offers it to the party; an
    // unknown name shows and sends nothing.
    void SpawnSpellEffectOnAnyPosition(engine::Vector3 position, const std::string& effectName, bool preventBroadcast);
    // Places an effect taken from its pool at `position`, shows it and, unless prevented, offers
    // it to the party under `effectName`.
    void ShowSpellEffect(engine::GameObject* effect, engine::Vector3 position, const std::string& effectName,
                         bool preventBroadcast);

    // The seven pools under `object`, each effect hiding after 1 s.
    static BattleSpellEffectsManager* Build(engine::GameObject* object);

protected:
    void OnStart() override;
};

}  // namespace game
