/*
 * Checks that battle randomness can be replayed from a seed. The streams and the seed are static,
 * so a test seeds before it draws and seeds again before a replay, then compares the two lists
 * draw by draw. The last test works one level up, where a run seed and a battle counter together
 * give the seed of the next battle.
 */
#include "battle/battle_random.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

std::vector<int> GameplayDraws(int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(BattleRandom::Gameplay().Range(0, 1000000));
    return draws;
}

TEST(BattleRandomTest, SameSeedReplaysTheSameDrawsOnBothStreams) {
    BattleRandom::Seed(42);
    std::vector<int> gameplay = GameplayDraws(20);
    std::vector<float> cosmetic;
    for (int i = 0; i < 5; ++i) cosmetic.push_back(BattleRandom::Cosmetic().Value());

    BattleRandom::Seed(42);
    EXPECT_EQ(GameplayDraws(20), gameplay);
    for (float value : cosmetic) EXPECT_EQ(BattleRandom::Cosmetic().Value(), value);
    EXPECT_EQ(BattleRandom::CurrentSeed(), 42u);

    // Guards against a Seed that ignores its argument, which would still pass the replay above.
    BattleRandom::Seed(43);
    EXPECT_NE(GameplayDraws(20), gameplay);
}

TEST(BattleRandomTest, CosmeticAndEngineDrawsNeverMoveGameplayDraws) {
    BattleRandom::Seed(7);
    std::vector<int> alone = GameplayDraws(30);

    BattleRandom::Seed(7);
    std::vector<int> interleaved;
    for (int i = 0; i < 30; ++i) {
        // Takes one to four cosmetic draws, so the number between two gameplay draws varies; a
        // shared stream would shift the gameplay list.
        for (int j = 0; j <= i % 4; ++j) BattleRandom::Cosmetic().Range(0, 10);
        engine::Random::Value();
        interleaved.push_back(BattleRandom::Gameplay().Range(0, 1000000));
    }
    EXPECT_EQ(interleaved, alone);
}

TEST(BattleRandomTest, TheStreamsOfOneSeedDiffer) {
    BattleRandom::Seed(99);
    std::vector<int> gameplay = GameplayDraws(10);
    BattleRandom::Seed(99);
    std::vector<int> cosmetic;
    for (int i = 0; i < 10; ++i) cosmetic.push_back(BattleRandom::Cosmetic().Range(0, 1000000));
    EXPECT_NE(cosmetic, gameplay);
}

TEST(BattleRandomTest, BattleSeedsFollowTheRunSeedAndTheBattleNumber) {
    BattleRandom::SetRunSeed(1234);
    uint64_t first = BattleRandom::NextBattleSeed();
    uint64_t second = BattleRandom::NextBattleSeed();
    // The counter starts at 1, not 0, and MakeBattleSeed gives the same seed without moving it.
    EXPECT_EQ(first, BattleRandom::MakeBattleSeed(1234, 1));
    EXPECT_EQ(second, BattleRandom::MakeBattleSeed(1234, 2));
    EXPECT_NE(first, second);
    EXPECT_NE(BattleRandom::MakeBattleSeed(1235, 1), first);

    // A new run with the same seed counts its battles from the first again.
    BattleRandom::SetRunSeed(1234);
    EXPECT_EQ(BattleRandom::NextBattleSeed(), first);
    EXPECT_EQ(BattleRandom::RunSeed(), 1234u);
}

}  // namespace
}  // namespace game
