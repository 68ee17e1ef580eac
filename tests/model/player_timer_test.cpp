/*
 * Checks how a character's timers are kept: as a list of keys with local time text, read back as
 * date-times and posted after a change. A fake clock supplies the current time, and expectations
 * read it again after the call, so they rely on it standing still. Some tests fill the list
 * directly to reach states that setting a time would not produce, such as two entries under one
 * key.
 */
#include "model/player_timer.h"

#include "engine/core/clock.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class PlayerTimerTest : public testing::PlayerTest {
public:
    // 2025-03-01 17:05:09 UTC.
    engine::FakeClock clock{engine::DateTime(2025, 3, 1, 17, 5, 9, engine::DateTimeKind::Utc)};
    // Declared after the clock it refers to, so it is set up later and torn down first.
    engine::ScopedClock useClock{clock};
    PlayerTimer& timer() { return character->timer; }
};

TEST_F(PlayerTimerTest, TimesAreStoredAsLocalTextAndReadBackAsTheSameMoment) {
    // Has to come before the zone is applied, because the offsets expected below need real zone
    // data.
    if (!engine::ScopedTimeZone::IsInstalled("Europe/Warsaw")) GTEST_SKIP() << "no zone database";
    engine::ScopedTimeZone zone("Europe/Warsaw");
    // 1234567 ticks of 100 nanoseconds give the seven fractional digits in the text.
    auto utc = engine::DateTime(2025, 3, 1, 17, 5, 9, engine::DateTimeKind::Utc).AddTicks(1234567);
    timer().SetTime("collect_task", utc);
    ASSERT_EQ(timer().serializableTimes.size(), 1u);
    EXPECT_EQ(timer().serializableTimes[0].time, "2025-03-01T18:05:09.1234567+01:00");
    EXPECT_EQ(timer().GetTime("collect_task").ToUniversalTime(), utc) << "the same instant";
    EXPECT_EQ(timer().GetTime("collect_task").Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(timer().GetTime("collect_task").Hour(), 18);

    // Warsaw is two hours ahead of UTC in July and one in early March, so the offset follows the
    // date being stored.
    auto local = engine::DateTime(2025, 7, 1, 12, 0, 0, engine::DateTimeKind::Local);
    timer().SetTime("world_pvp", local);
    EXPECT_EQ(timer().serializableTimes[1].time, "2025-07-01T12:00:00.0000000+02:00") << "a local time stays";
    timer().SetTime("gw_time", engine::DateTime(2025, 7, 1, 12, 0, 0));
    EXPECT_EQ(timer().serializableTimes[2].time, "2025-07-01T14:00:00.0000000+02:00") << "no kind counts as UTC";
}

TEST_F(PlayerTimerTest, SettingAKeyAgainReplacesItsTimeAndPostsEachTime) {
    timer().SetTime("world_pvp", clock.UtcNow().AddMinutes(30));
    timer().SetTime("world_pvp", clock.UtcNow().AddMinutes(40));
    ASSERT_EQ(timer().serializableTimes.size(), 1u);
    EXPECT_EQ(timer().GetTime("world_pvp").ToUniversalTime(), clock.UtcNow().AddMinutes(40));
    auto bodies = BodiesOf("/character/timer-update");
    ASSERT_EQ(bodies.size(), 2u);
    // The body carries the complete list, so the second post holds the replaced time alone.
    EXPECT_EQ(bodies[1].dump(), R"({"characterId":"c1","timeEntries":[{"key":"world_pvp","time":")" +
                                    PlayerTimer::ToEntryText(clock.UtcNow().AddMinutes(40)) + R"("}]})");
    EXPECT_EQ(timer().GetTime("never_set"), engine::DateTime()) << "the zero date-time";
}

TEST_F(PlayerTimerTest, RemovingAKeyRemovesEveryEntryOfItAndAlwaysPosts) {
    timer().serializableTimes = {{"boss_a", "2025-03-01T18:00:00.0000000+00:00"},
                                 {"other", "2025-03-01T18:00:00.0000000+00:00"},
                                 {"boss_a", "2025-03-01T19:00:00.0000000+00:00"}};
    timer().RemoveTime("boss_a");
    // Nothing is left to remove this time, yet it brings the posts to two.
    timer().RemoveTime("boss_a");
    ASSERT_EQ(timer().serializableTimes.size(), 1u);
    EXPECT_EQ(timer().serializableTimes[0].key, "other");
    EXPECT_EQ(BodiesOf("/character/timer-update").size(), 2u);
}

TEST_F(PlayerTimerTest, OldTimersAreDroppedAndADueOneCountsAsOld) {
    auto now = clock.UtcNow();
    auto text = [](engine::DateTime t) { return PlayerTimer::ToEntryText(t); };
    // An entry goes when its time is at or before now: the one equal to now is dropped and the one
    // a second later stays. The unreadable text is dropped as well.
    timer().serializableTimes = {{"past", text(now.AddSeconds(-1))},
                                 {"now", text(now)},
                                 {"soon", text(now.AddSeconds(1))},
                                 {"garbage", "not a time"},
                                 {"later", text(now.AddHours(3))}};
    EXPECT_EQ(timer().GetTime("garbage"), engine::DateTime()) << "unreadable: as if absent";
    timer().RemoveOldTimers();
    std::vector<std::string> kept;
    for (const auto& entry : timer().serializableTimes) kept.push_back(entry.key);
    EXPECT_EQ(kept, (std::vector<std::string>{"soon", "later"}));
    auto bodies = BodiesOf("/character/timer-update");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["timeEntries"].size(), 2u);

    timer().RemoveOldTimers();
    EXPECT_EQ(BodiesOf("/character/timer-update").size(), 2u) << "posted also when nothing was dropped";
}

}  // namespace
}  // namespace game
