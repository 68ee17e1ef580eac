/*
 * Checks what GameSpell derives from its texts: whether it is a rune, from the length of runeType,
 * and its icon path, from its words.
 */
#include "model/game_spell.h"

#include "log_capture.h"
#include "resource_folder.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// One character is too few and two are enough; what the characters are makes no difference.
TEST(GameSpellTest, RuneNeedsATwoCharacterRuneType) {
    const std::pair<const char*, bool> cases[] = {{"", false}, {"x", false}, {"hx", true}, {"healing", true}};
    for (auto [runeType, rune] : cases) {
        GameSpell spell;
        spell.runeType = runeType;
        EXPECT_EQ(spell.IsRune(), rune) << runeType;
    }
}

TEST(GameSpellTest, IconIsFoundUnderTheWordsJoinedWithUnderscores) {
    testing::ResourceFolder resources({"Spells/vorn_taal.png", "Spells/seluk.png"});
    testing::LogCapture log;
    GameSpell spell;
    spell.words = "vorn taal";
    EXPECT_EQ(spell.GetSpellSprite(), "Spells/vorn_taal");
    spell.words = "seluk";
    EXPECT_EQ(spell.GetSpellSprite(), "Spells/seluk");
    EXPECT_TRUE(log.entries.empty());

    // A missing icon gives an empty path and one error, which quotes the words with their space.
    spell.words = "brum sal";
    EXPECT_EQ(spell.GetSpellSprite(), "");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message, "Sprite for spell brum sal not found in Resources.");
    EXPECT_EQ(log.entries[0].type, engine::LogType::Error);
}

}  // namespace
}  // namespace game
