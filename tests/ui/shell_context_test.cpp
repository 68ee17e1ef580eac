/*
 * Checks that ShellContext answers from whatever character and settings are current at the moment
 * of the call. The same context object is asked before and after a character is installed and the
 * settings are changed. Both are shared by the whole process, so the test puts them back at the
 * end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "net/game_settings.h"
#include "engine/platform/app.h"
#include "engine/testing/test_engine.h"
#include "model/player_character.h"
#include "ui/shell_context.h"

namespace {

using game::PlayerCharacter;
using game::ShellContext;

// The shell's widgets see the character of the run once one is loaded, and the settings.
TEST(ShellContextTest, AnswersFromTheLoadedCharacterAndTheStartUpSettings) {
    engine::testing::TestEngine test;
    auto& shell = ShellContext::Current();
    // With no character loaded the answers are fallbacks: level 1 and no points.
    EXPECT_EQ(shell.CharacterLevel(), 1);
    EXPECT_EQ(shell.SoulPoints(), 0);

    auto character = std::make_shared<PlayerCharacter>();
    character->exp = 100000;
    character->soulPoints = 42;
    character->prof = game::CharacterProf::Druid;
    character->skills.sword = 17;
    PlayerCharacter::SetInstance(character);

    EXPECT_EQ(shell.CharacterLevel(), character->GetCurrentLevel());
    // Without this, a context stuck on its fallback of 1 could pass if the character were also at
    // level 1.
    EXPECT_GT(shell.CharacterLevel(), 1);
    EXPECT_EQ(shell.SoulPoints(), 42);
    EXPECT_EQ(shell.CharacterClass(), game::CharacterProf::Druid);
    EXPECT_EQ(shell.CharacterSkills().sword, 17);
    EXPECT_EQ(shell.FreeCapacity(), character->GetCap());
    PlayerCharacter::SetInstance(nullptr);

    auto& settings = game::GameSettings::Current();
    // `auto` drops the reference, so this is a real copy that later changes to `settings` do not
    // touch.
    auto saved = settings;
    settings.IS_DEV = true;
    settings.communityInviteUrl = "https://127.0.0.1/community";
    EXPECT_TRUE(shell.IsDevelopmentBuild());
    shell.OpenDiscord();
    ASSERT_EQ(engine::App::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::App::OpenedUrls()[0], "https://127.0.0.1/community");
    settings = saved;
}

}  // namespace
