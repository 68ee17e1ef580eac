/*
 * Checks the two lookups of the spell database on a pair of spells whose names overlap, so that
 * one text, Flare, finds a different spell depending on which lookup is asked.
 */
#include "model/spell_database.h"

#include <gtest/gtest.h>

namespace game {
namespace {

std::shared_ptr<GameSpell> Spell(const char* name, const char* spellName) {
    auto spell = std::make_shared<GameSpell>();
    spell->name = name;
    spell->spellName = spellName;
    return spell;
}

TEST(SpellDatabaseTest, SpellNameFirstThenName) {
    SpellDatabase database;
    auto flare = Spell("Flare", "flare_rune");
    auto mend = Spell("Mend", "Flare");
    database.spells = {flare, mend};

    EXPECT_EQ(database.GetByName("Flare"), flare);
    // Letter case counts: this text differs from Flare only in its first letter and finds nothing.
    EXPECT_EQ(database.GetByName("flare"), nullptr);
    EXPECT_EQ(database.GetBySpellName("Flare"), mend);       // spell name wins
    EXPECT_EQ(database.GetBySpellName("flare_rune"), flare);
    EXPECT_EQ(database.GetBySpellName("Mend"), mend);        // falls back to the name
    EXPECT_EQ(database.GetBySpellName("Nothing"), nullptr);
}

}  // namespace
}  // namespace game
