/*
 * Shows a named spell effect at a place and, if wanted, tells the party about it. A name is
 * resolved to a pool, an object is taken from it, and `ShowSpellEffect` places it, activates it
 * and sends the message. Callers that must adjust the position first can take the object
 * themselves with `GetSpellByShootEffect` and then pass it to `ShowSpellEffect`. The pools come
 * from `Build` and are initialised in `OnStart`.
 */
#include "battle/battle_spell_effects_manager.h"

#include "battle/main_battle_manager.h"
#include "battle/pooled_effect.h"
#include "engine/json/json.h"
#include "social/battle_multiplayer_manager.h"
#include "ui/object_pool.h"

namespace game {

BattleSpellEffectsManager* BattleSpellEffectsManager::Build(engine::GameObject* object) {
    auto* manager = object->AddComponent<BattleSpellEffectsManager>();
    manager->energyObjectPool = CreateEffectPool(object, "energyObjectPool", 1);
    manager->blueshimmerObjectPool = CreateEffectPool(object, "blueshimmerObjectPool", 1);
    manager->deathObjectPool = CreateEffectPool(object, "deathObjectPool", 1);
    manager->fireObjectPool = CreateEffectPool(object, "fireObjectPool", 1);
    manager->poisonObjectPool = CreateEffectPool(object, "poisonObjectPool", 1);
    manager->healObjectPool = CreateEffectPool(object, "healObjectPool", 1);
    manager->bloodObjectPool = CreateEffectPool(object, "bloodObjectPool", 1);
    return manager;
}

void BattleSpellEffectsManager::OnStart() {
    for (auto* pool : {&energyObjectPool, &blueshimmerObjectPool, &deathObjectPool, &fireObjectPool, &poisonObjectPool,
                       &healObjectPool, &bloodObjectPool})
        if (ObjectPool* p = pool->get()) p->Initialize();
}

// Names can share a pool: "redshimmer" and "greenshimmer" look like "blueshimmer", and "explosive"
// looks like "blood". The object comes back neither placed nor activated by this method. Unlike
// missiles, an unknown name has no default pool, so callers must handle null.
engine::GameObject* BattleSpellEffectsManager::GetSpellByShootEffect(const std::string& name) {
    engine::Ref<ObjectPool>* pool = nullptr;
    if (name == "poison" || name == "earth") {
        pool = &poisonObjectPool;
    } else if (name == "explosive" || name == "blood") {
        pool = &bloodObjectPool;
    } else if (name == "energy") {
        pool = &energyObjectPool;
    } else if (name == "blueshimmer" || name == "redshimmer" || name == "greenshimmer") {
        pool = &blueshimmerObjectPool;
    } else if (name == "heal") {
        pool = &healObjectPool;
    } else if (name == "fire" || name == "firearea") {
        pool = &fireObjectPool;
    } else if (name == "death") {
        pool = &deathObjectPool;
    }
    ObjectPool* p = pool ? pool->get() : nullptr;
    return p ? p->GetObject() : nullptr;
}

void BattleSpellEffectsManager::SpawnSpellEffectOnAnyPosition(engine::Vector3 position, const std::string& name,
                                                              bool preventBroadcast) {
    if (engine::GameObject* effect = GetSpellByShootEffect(name)) ShowSpellEffect(effect, position, name, preventBroadcast);
}

void BattleSpellEffectsManager::ShowSpellEffect(engine::GameObject* effect, engine::Vector3 position,
                                                const std::string& name, bool preventBroadcast) {
    // Placed before it is activated, so a reused object does not appear at its previous spot.
    effect->transform().SetPosition(position);
    effect->SetActive(true);
    if (preventBroadcast) return;
    MainBattleManager* battle = MainBattleManager::Instance();
    BattleMultiplayerManager* party = battle ? battle->battleMultiplayerManager.get() : nullptr;
    // Without a party manager the effect has still been shown locally; only the message is
    // dropped.
    if (!party) return;
    BattleMessage message;
    message.type = MultiplayerBattleEventType::SpellEffect;
    message.objectValue = engine::json::ToJson(position, engine::json::WriteMode::Names);
    // Sends the requested name, not the pool's: "redshimmer" travels as "redshimmer" although the
    // blueshimmer pool served it.
    message.stringValue = name;
    party->SendMessage(MultiplayerMessageType::BattleMessage, message);
}

}  // namespace game
