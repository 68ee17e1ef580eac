#pragma once
#include "engine/core/component.h"
#include "model/game_spell.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

// The spell and rune templates of the app run, in file order.
class SpellDatabase : public engine::Component {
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

    // Becomes the instance kept across scene loads (a later copy destroys its object), loads the
    // spells and reports ready 0.1 s later. Throws ContentFileError, without reporting ready,
    // when the spells file cannot be read.
    void Initialize();
    // Reads the spells file of the data folder; a missing file gives an empty list and an error line.
    void LoadSpells();
    // Tells the start-up controller that the spells are ready.
    void OnDatabaseCreate();

    // The first spell whose `name` equals the argument exactly; null otherwise, without a log line.
    std::shared_ptr<const GameSpell> GetByName(std::string_view spellName) const;
    // The first spell whose `spellName` equals the argument exactly, else `GetByName`.
    std::shared_ptr<const GameSpell> GetBySpellName(std::string_view spellName) const;
};

}  // namespace game
