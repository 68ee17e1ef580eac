#pragma once
#include "battle/battle_hit.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "model/monster_data.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class BattleCharacter;
class BattleSpellsManager;
class BattleState;
struct GameItem;
struct GameSpell;

// Everything that changes a combatant during a fight passes through the events of its
// character: it is applied here first and then offered to the party, whose replays call the
// same operations with the broadcast off. A hit is one object: the steps of one event change
// it and the event carries those changes.
class BattleEventsManager : public engine::Component {
public:
    static constexpr float DeadObjectHideSeconds = 2.0f;

    engine::Ref<BattleSpellsManager> battleSpellsManager;
    engine::Ref<BattleCharacter> battleCharacter;

    // Binds the character and sets its overhead bar from its state.
    void Init(BattleCharacter* character);
    void SetTarget(BattleCharacter* target);

    // Applies one hit from this manager's character to `target`.
    virtual void DealDamageToTarget(BattleCharacter* target, BattleHit& hit, bool preventAnimation,
                                    bool preventBroadcast);
    // A hit made against the current target (also when another target is forced) and dealt;
    // none without either target.
    std::shared_ptr<BattleHit> DealDamageToCurrentTarget(const MonsterDefense* monsterDefense,
                                                         const MonsterAttack* monsterAttack,
                                                         BattleCharacter* forcedTarget);
    // The player's weapon attack on the current target.
    void DealPlayerBaseAttack();
    void DealMonsterBaseAttack(std::function<void()> callback);
    void CallMonsterSummon();

    void ApplyHeal(BattleHit& hit);
    void ApplyDamage(BattleHit& hit, BattleCharacter* instigator);
    void ApplyHealthDamage(BattleHit& hit);
    // The part of the hit the mana did not absorb.
    int ApplyManaDamage(BattleHit& hit);
    void IncrementHp(int value);
    void IncrementMana(int value);
    void DecrementMana(int value);
    void Death();

    void CastSpell(std::shared_ptr<const GameSpell> spell);
    void RuneAttack(std::shared_ptr<const GameItem> rune, BattleCharacter* target);
    void GridSpellAttack(std::shared_ptr<const GameSpell> spell, BattleCharacter* target);
    void UsePotion(const GameItem& item);

    void SpawnHitLabel(const BattleHit& hit);
    virtual void SpawnCustomLabel(const std::string& text, engine::Color color);
    void SpawnProjectile(engine::Vector3 start, engine::Vector3 end, const std::string& shootType);
    void DisableObject();
    void TryToExecRarityBonus(const std::shared_ptr<BattleHit>& hit);

    void TryToIncrementSkillHits();
    void TryToIncrementShieldHits();
    // False when a magic weapon asks more mana than there is: the attack is abandoned.
    bool TryToConsumeMana();
    void TryToSpawnProjectile();
    void TryToBreakWeapon();
    void TryToConsumeAmmo();
    void TryToUseSoulshard();

private:
    BattleState* State() const;
    bool IsLocalPlayer() const;
    BattleCharacter* CurrentTarget() const;
    void RefreshHud() const;
    void RefreshHealthBar() const;
};

}  // namespace game
