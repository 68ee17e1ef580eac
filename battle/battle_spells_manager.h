#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <memory>
#include <string>

namespace game {

class BattleCharacter;
class BattleStatus;
struct GameItem;
struct GameSpell;

// The spells and runes one character casts in battle.
class BattleSpellsManager : public engine::Component {
public:
    engine::Ref<BattleCharacter> battleCharacter;

    void PrepareBattleSpellAndRuneAttack(std::shared_ptr<const GameItem> rune, BattleCharacter* target) {
        (void)rune, (void)target;
    }
    void PrepareAndCastSpellByName(std::shared_ptr<const GameSpell> spell, BattleCharacter* target) {
        (void)spell, (void)target;
    }
    void TryToIncrementManaSpentHits(const GameSpell& spell) { (void)spell; }
    // The named effect over this manager's character.
    void SpawnSpellEffect(const std::string& effectName);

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
};

}  // namespace game
