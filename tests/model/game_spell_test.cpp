#include "model/game_spell.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(GameSpellTest, RuneNeedsATwoCharacterRuneType) {
    const std::pair<const char*, bool> cases[] = {{"", false}, {"x", false}, {"hx", true}, {"healing", true}};
    for (auto [runeType, rune] : cases) {
        GameSpell spell;
        spell.runeType = runeType;
        EXPECT_EQ(spell.IsRune(), rune) << runeType;
    }
}

TEST(GameSpellTest, IconPathJoinsTheWordsWithUnderscores) {
    GameSpell spell;
    spell.words = "vorn taal";
    EXPECT_EQ(spell.GetSpellSpritePath(), "Spells/vorn_taal");
    spell.words = "seluk";
    EXPECT_EQ(spell.GetSpellSpritePath(), "Spells/seluk");
}

}  // namespace
}  // namespace game
