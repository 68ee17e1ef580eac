#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <memory>
#include <string>

namespace game {

class BattleCharacter;
class BattleEventsManager;
class BattleStatus;
struct BattleStatusMessage;
struct GameItem;
struct GameSpell;

// What a spell or rune does to one target: its hits over time and the status it leaves. One
// sits beside every character's events; each cast runs its own routine and nothing else is kept.
class BattleSpellsManager : public engine::Component {
public:
    engine::Ref<BattleEventsManager> battleEventsManager;

    // The hits follow over time; the statuses are set at once.
    void PrepareAndCastSpellByName(std::shared_ptr<const GameSpell> spell, BattleCharacter* target);
    // One hit of the rune's spell and the status its effect word names.
    void PrepareBattleSpellAndRuneAttack(std::shared_ptr<const GameItem> rune, BattleCharacter* target);
    // The spell's repeats, `repeatDelay` ms apart; each hit is made when it is dealt.
    engine::Routine InvokeSpellAttackDamageAction(std::shared_ptr<const GameSpell> spell,
                                                  engine::Ref<BattleCharacter> target);
    // Registers the status the kind makes, or shows "Immune!" over an immune target.
    void TryToSetBattleStatus(const std::string& spellType, BattleCharacter* instigator, BattleCharacter* target,
                              const GameSpell* spell);
    // The named effect at the target's place, offered to the party; an unknown name does nothing.
    void SpawnSpellEffect(BattleCharacter* target, const std::string& effectName);
    // The same over this manager's own character.
    void SpawnSpellEffect(const std::string& effectName);
    // Counts the spell's mana as spent when the caster is the local player.
    void TryToIncrementManaSpentHits(const GameSpell& spell);
    void IncrementManaSpentHits(int value);

    // The status a spell kind leaves behind ("poisonfield", "firefield", "energyfield", "paralyze",
    // "support"), named after `spell`; none for any other kind. Only builds it: registering,
    // immunity and effects are the caller's.
    static std::shared_ptr<BattleStatus> GetBattleStatusBySpellType(const std::string& spellType,
                                                                    BattleCharacter* instigator,
                                                                    BattleCharacter* target, int interval,
                                                                    const GameSpell* spell);
    // The status of a support spell: buffs sit on the caster, the paralysing spells on `target`
    // (the caster when none is given). None for a spell the table does not know.
    static std::shared_ptr<BattleStatus> GetSupportBattleStatus(const GameSpell* spell, BattleCharacter* instigator,
                                                                BattleCharacter* target = nullptr);
    // The status a party member announced, rebuilt from its kind and spell name; its stacks and
    // value come from the kind's own table.
    static std::shared_ptr<BattleStatus> GetBattleStatusByType(const BattleStatusMessage& message,
                                                               BattleCharacter* instigator, BattleCharacter* target);

private:
    BattleCharacter* Caster() const;
};

}  // namespace game
