#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <memory>
#include <string>

namespace game {

class BattleCharacter;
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
};

}  // namespace game
