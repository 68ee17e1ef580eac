/*
 * Tracks the one current spell database and finds its templates by linear search, skipping null
 * entries. A database claims the role through TryBecomeInstance and gives it up in its destructor.
 */
#include "model/spell_database.h"

namespace game {

namespace {
SpellDatabase* instance = nullptr;
}

SpellDatabase::~SpellDatabase() {
    // A database that lost the claim must not clear the pointer of the one that holds it.
    if (instance == this) instance = nullptr;
}

SpellDatabase* SpellDatabase::Instance() { return instance; }

bool SpellDatabase::TryBecomeInstance() {
    if (instance && instance != this) return false;
    instance = this;
    return true;
}

std::shared_ptr<const GameSpell> SpellDatabase::GetByName(std::string_view spellName) const {
    for (const auto& spell : spells) {
        if (spell && spell->name == spellName) return spell;
    }
    return nullptr;
}

std::shared_ptr<const GameSpell> SpellDatabase::GetBySpellName(std::string_view spellName) const {
    for (const auto& spell : spells) {
        if (spell && spell->spellName == spellName) return spell;
    }
    return GetByName(spellName);
}

}  // namespace game
