#pragma once
#include "model/game_spell.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

// The spell and rune templates of the app run, in file order.
class SpellDatabase {
public:
    SpellDatabase() = default;
    ~SpellDatabase();
    SpellDatabase(const SpellDatabase&) = delete;
    SpellDatabase& operator=(const SpellDatabase&) = delete;

    // The first database that became the instance while it lives; null when none.
    static SpellDatabase* Instance();
    // Becomes the instance unless one exists; false when another database already is.
    bool TryBecomeInstance();

    std::vector<std::shared_ptr<GameSpell>> spells;

    // The first spell whose `name` equals the argument exactly; null otherwise, without a log line.
    std::shared_ptr<const GameSpell> GetByName(std::string_view spellName) const;
    // The first spell whose `spellName` equals the argument exactly, else `GetByName`.
    std::shared_ptr<const GameSpell> GetBySpellName(std::string_view spellName) const;
};

}  // namespace game
