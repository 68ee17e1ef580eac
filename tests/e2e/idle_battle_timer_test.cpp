// The real client program's idle-battle timer against the stand-in server: with the next claim
// armed to an hour away, the scripted run taps the chest and claims; the server's record then
// holds the gold, the experience and the skill progress that hour paid.
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "model/player_character.h"
#include "model/static_reward_formula.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

using e2e::GetData;
using e2e::Pieces;
using e2e::PostData;

namespace fs = std::filesystem;
using nlohmann::json;

// The same id is used to read the record, to arm the claim and to claim again at the end.
constexpr const char* kCharacterId = "sentinel-knight";
constexpr int kGoldCoin = 2148;
constexpr int kStarCoin = 2152;

// The seeded skills after an hour's claim, by the same rules the client credits them with.
game::PlayerSkills ExpectedSkills(const game::PlayerSkills& seeded) {
    // The knight is installed as the process-wide player while the rules run, and cleared again
    // before returning so that nothing later in this process finds him.
    auto knight = std::make_shared<game::PlayerCharacter>();
    knight->prof = game::CharacterProf::Knight;
    game::PlayerCharacter::SetInstance(knight);
    const auto fighting =
        game::StaticRewardFormula::GetFightingSkillHitsReward(game::WeaponType::Sword, seeded.sword,
                                                             game::CharacterProf::Knight);
    const int shielding =
        game::StaticRewardFormula::GetShieldingHitsReward(seeded.shielding, game::CharacterProf::Knight).first;
    // Works on a copy; the seeded values stay as they were for the caller.
    game::PlayerSkills skills = seeded;
    // The rule's figure is divided by 600 and multiplied by the 3600 reward seconds, six times as
    // much: 50 would become 300. The cast cuts off the fraction, so the type and the order of the
    // operations matter: a tiny rounding difference could cost a whole hit.
    skills.AddHitsToSkill(static_cast<int>(static_cast<float>(fighting->first) / 600.0f * 3600.0f),
                          game::WeaponType::Sword);
    skills.AddHitsToSkill(static_cast<int>(static_cast<float>(shielding) / 600.0f * 3600.0f),
                          game::WeaponType::Shield);
    game::PlayerCharacter::SetInstance(nullptr);
    return skills;
}

TEST(IdleBattleTimerEndToEnd, AnHourAwayPaysItsGoldExperienceAndSkillsOnTheServer) {
    testsupport::DevServer server(testsupport::DevServer::Options{
        std::string(TEST_SOURCE_DIR) + "/e2e/seeds/idle_battle_timer.json", "", {}});
    // Taken before the client starts, because the claim changes this record and the expected
    // skills are worked out from the values it held until then.
    const json before = GetData(server.Port(), std::string("/character/get-character/") + kCharacterId);
    ASSERT_TRUE(before.is_object());
    // Stops early if the seed no longer gives level 12, ahead of the fixed amounts of gold and
    // experience expected below.
    ASSERT_EQ(game::PlayerCharacter::_GetCurrentLevel(before["exp"].get<int>()), 12);
    httplib::Client client("127.0.0.1", server.Port());
    const json arm = {{"characterId", kCharacterId}, {"rewardSeconds", 3600}};
    // The hour has to be armed before the run, which claims it; a failure here would make all
    // later numbers meaningless, so it is asserted.
    auto armed = client.Post("/test/idle-claim", arm.dump(), "application/json");
    ASSERT_TRUE(armed && armed->status == 200);

    std::string folder = (fs::temp_directory_path() / "idle-timer-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script",
                                                 std::string(TEST_SOURCE_DIR) + "/e2e/scripts/idle_battle_timer.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    // Done before the exit code is looked at, so that a failed run leaves no folder either.
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json character = GetData(server.Port(), std::string("/character/get-character/") + kCharacterId);
    ASSERT_TRUE(character.is_object());
    const json& bag = character["playerInventory"]["items"];
    // The coins are compared by worth, 1710 in gold coins, so it makes no difference whether they
    // lie as 17 star coins and 10 gold coins or in another split.
    EXPECT_EQ(100 * Pieces(bag, kStarCoin) + Pieces(bag, kGoldCoin), 1500 + 210) << bag.dump();
    // 1080 experience, with the tenth more every experience gain gets.
    EXPECT_EQ(character["exp"], 18000 + 1188);

    // Only the sword and shield values are carried over, the two skills that ExpectedSkills adds
    // hits to.
    game::PlayerSkills seeded;
    seeded.sword = before["skills"]["sword"];
    seeded.swordHits = before["skills"]["swordHits"];
    seeded.shielding = before["skills"]["shielding"];
    seeded.shieldingHits = before["skills"]["shieldingHits"];
    const game::PlayerSkills expected = ExpectedSkills(seeded);
    const json& skills = character["skills"];
    EXPECT_EQ(skills["sword"], expected.sword);
    EXPECT_EQ(skills["swordHits"], expected.swordHits);
    EXPECT_EQ(skills["shielding"], expected.shielding);
    EXPECT_EQ(skills["shieldingHits"], expected.shieldingHits);
    // Guards the comparisons above against passing on a record that never moved. Either value may
    // be the one that changes, since hits can turn into a level.
    EXPECT_TRUE(skills["swordHits"] != before["skills"]["swordHits"] || skills["sword"] != before["skills"]["sword"]);

    // The claim consumed the hour: the next one pays only the moments since.
    const json next = PostData(server.Port(), "/character/claim-idle-battle-timer", {{"characterId", kCharacterId}});
    ASSERT_TRUE(next.is_object());
    // A bound and not an exact value, because real time passes between the client's claim and this
    // one; a claim that had not used up the hour would still report about 3600.
    EXPECT_LT(next["rewardSeconds"].get<int>(), 600);
}

}  // namespace
