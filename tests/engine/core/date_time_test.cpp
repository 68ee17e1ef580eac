/*
 * Checks dates, time spans and the clock: ticks, calendar parts, parsing and text, time zones,
 * arithmetic and a fake clock. Dates are compared by their ticks, and the kind is checked
 * separately because it has no part in equality. Tests that turn local time into an instant or
 * into text set their zone with ScopedTimeZone, so the machine's own zone does not decide the
 * result. Those that need Europe/Warsaw are skipped where that zone is not installed.
 */
#include "engine/core/clock.h"
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

constexpr int64_t kSecond = TimeSpan::kTicksPerSecond;

// Tick 0 is the start of 0001-01-01, a Monday. Days of the week count from 0 for Sunday, so
// 1970-01-01, a Thursday, gives 4.
TEST(DateTimeTest, TicksOfKnownDates) {
    struct Case {
        DateTime value;
        int64_t ticks;
        int dayOfWeek;
    } cases[] = {
        {DateTime(1, 1, 1), 0, 1},
        {DateTime(1600, 3, 1), 504'646'848'000'000'000, 3},
        {DateTime(1970, 1, 1), DateTime::kUnixEpochTicks, 4},
        {DateTime(2000, 1, 1), 630'822'816'000'000'000, 6},
        {DateTime(2024, 2, 29, 13, 45, 30), 638'448'111'300'000'000, 4},
        {DateTime(2026, 12, 27, 11, 42, 54), 639'339'685'740'000'000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(c.value.Ticks(), c.ticks);
        EXPECT_EQ(c.value.DayOfWeek(), c.dayOfWeek);
    }
    // A second has ten million ticks, so the fraction 9'999'999 is its last tick, and one more
    // would leave year 9999.
    DateTime last = DateTime::FromParts(9999, 12, 31, 23, 59, 59, 9'999'999, DateTimeKind::Utc).value();
    EXPECT_EQ(last.Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, CalendarPartsRoundTripAcrossLeapRules) {
    // Every day of four centuries, including 1700/1800/1900 (no leap day) and 2000 (leap day).
    int64_t previous = -1;
    for (int year = 1699; year <= 2101; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
                // One second before midnight, so that a day count rounded up would show as a wrong
                // date.
                DateTime value(year, month, day, 23, 59, 59);
                ASSERT_EQ(value.Year(), year);
                ASSERT_EQ(value.Month(), month);
                ASSERT_EQ(value.Day(), day);
                // Neighbouring days at the same time of day must be exactly one day apart, also
                // across month and year ends. Ticks are not negative for any valid date, so -1 can
                // mean that there is no previous day yet.
                if (previous >= 0) {
                    ASSERT_EQ(value.Ticks() - previous, TimeSpan::kTicksPerDay);
                }
                previous = value.Ticks();
            }
        }
    }
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 divides by 400 and
    // has one. FromParts answers an impossible date with an empty result, whereas the constructor
    // below throws.
    EXPECT_FALSE(DateTime::FromParts(1900, 2, 29, 0, 0, 0, 0, DateTimeKind::Unspecified));
    EXPECT_TRUE(DateTime::FromParts(2000, 2, 29, 0, 0, 0, 0, DateTimeKind::Unspecified));
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_THROW(DateTime(2025, 13, 1), std::out_of_range);
}

TEST(DateTimeTest, ParseForms) {
    // CTest runs every test with TZ=UTC, so local offsets are zero here.
    engine::ScopedTimeZone utc("UTC");
    // The ending of the text decides the kind: Z gives Utc, an offset gives Local, and neither
    // gives Unspecified. A fraction is read from the left, so ".1" is a tenth of a second, or
    // 1'000'000 ticks. A negative offset is added to reach UTC: 18:05:09 with -05:30 becomes
    // 23:35:09, and 23:30 with -01:00 passes into the next year.
    struct Case {
        const char* text;
        DateTime expected;  // compared by ticks
        DateTimeKind kind;
    } cases[] = {
        {"2025-03-01", DateTime(2025, 3, 1), DateTimeKind::Unspecified},
        {"2025-03-01T18:05:09", DateTime(2025, 3, 1, 18, 5, 9), DateTimeKind::Unspecified},
        {"2025-03-01T18:05:09.1", DateTime(2025, 3, 1, 18, 5, 9).AddTicks(1'000'000), DateTimeKind::Unspecified},
        {"2025-03-01T18:05:09.123Z", DateTime(2025, 3, 1, 18, 5, 9, 123, DateTimeKind::Utc), DateTimeKind::Utc},
        {"2025-03-01T18:05:09.1234567Z", DateTime(2025, 3, 1, 18, 5, 9).AddTicks(1'234'567), DateTimeKind::Utc},
        {"2025-03-01T18:05:09Z", DateTime(2025, 3, 1, 18, 5, 9), DateTimeKind::Utc},
        // An offset gives the instant, in local time (UTC here).
        {"2025-03-01T18:05:09.1234567+01:00", DateTime(2025, 3, 1, 17, 5, 9).AddTicks(1'234'567), DateTimeKind::Local},
        {"2025-03-01T18:05:09-05:30", DateTime(2025, 3, 1, 23, 35, 9), DateTimeKind::Local},
        {"2025-12-31T23:30:00-01:00", DateTime(2026, 1, 1, 0, 30, 0), DateTimeKind::Local},
        {"0001-01-01T00:00:00", DateTime(), DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->Ticks(), c.expected.Ticks());
        EXPECT_EQ(parsed->Kind(), c.kind);
    }
}

TEST(DateTimeTest, ParseRejectsMalformedText) {
    // Parsing must use up the whole text, so a trailing space or letter is refused. Seven fraction
    // digits are the limit, an offset needs hours and minutes with a colon, and neither hour 24
    // nor second 60 is accepted. The result is empty in each case; nothing is thrown.
    const char* cases[] = {
        "",
        "2025",
        "2025-3-01",
        "2025-03-01T",
        "2025-03-01 18:05:09",
        "2025-03-01T18:05",
        "2025-03-01T18:05:09.",
        "2025-03-01T18:05:09.12345678",
        "2025-03-01T18:05:09+01",
        "2025-03-01T18:05:09+0100",
        "2025-03-01T18:05:09+15:00",
        "2025-03-01T18:05:09Zx",
        "2025-03-01T18:05:09 ",
        "2025-02-29T00:00:00",
        "2025-04-31T00:00:00",
        "2025-03-01T24:00:00",
        "2025-03-01T23:60:00",
        "2025-03-01T23:59:60",
        "0000-12-31T00:00:00",
        "0001-01-01T00:00:00+01:00",  // before the first representable instant
        "9999-12-31T23:59:59-01:00",  // after the last
        "abcd-ef-ghTij:kl:mn",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(DateTimeTest, Iso8601TextPerKind) {
    engine::ScopedTimeZone utc("UTC");
    // Built without a kind, so it is Unspecified. The added ticks fill all seven fraction digits,
    // so a lost digit would show in the text.
    DateTime base = DateTime(2026, 12, 27, 11, 42, 54).AddTicks(1'234'567);
    EXPECT_EQ(DateTime::SpecifyKind(base, DateTimeKind::Utc).ToIso8601(), "2026-12-27T11:42:54.1234567Z");
    EXPECT_EQ(base.ToIso8601(), "2026-12-27T11:42:54.1234567");
    EXPECT_EQ(DateTime::SpecifyKind(base, DateTimeKind::Local).ToIso8601(),
              "2026-12-27T11:42:54.1234567+00:00");
    // The year is padded to four digits, and the fraction is written out even when it is zero.
    EXPECT_EQ(DateTime(5, 1, 2).ToIso8601(), "0005-01-02T00:00:00.0000000");
}

// Offsets, DST changes and the text round trip in a zone with daylight time.
class WarsawTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests below can rely on the
    // zone being set.
    void SetUp() override {
        if (!engine::ScopedTimeZone::IsInstalled("Europe/Warsaw")) {
            GTEST_SKIP() << "no Europe/Warsaw in the zone database";
        }
        zone_.emplace("Europe/Warsaw");
    }
    // Held in an optional because the zone may be set only after the check in SetUp. It goes away
    // with the fixture, at the end of each test.
    std::optional<engine::ScopedTimeZone> zone_;
};

TEST_F(WarsawTest, LocalTextCarriesTheOffsetOfThatInstant) {
    struct Case {
        DateTime utc;
        const char* local;
    } cases[] = {
        {DateTime(2025, 1, 15, 12, 0, 0, DateTimeKind::Utc), "2025-01-15T13:00:00.0000000+01:00"},
        {DateTime(2025, 7, 15, 12, 0, 0, DateTimeKind::Utc), "2025-07-15T14:00:00.0000000+02:00"},
        // Clocks forward at 01:00 UTC on 2025-03-30: 02:00 local never happens.
        {DateTime(2025, 3, 30, 0, 59, 59, DateTimeKind::Utc), "2025-03-30T01:59:59.0000000+01:00"},
        {DateTime(2025, 3, 30, 1, 0, 0, DateTimeKind::Utc), "2025-03-30T03:00:00.0000000+02:00"},
        // Clocks back at 01:00 UTC on 2025-10-26: 02:30 local happens twice.
        {DateTime(2025, 10, 26, 0, 30, 0, DateTimeKind::Utc), "2025-10-26T02:30:00.0000000+02:00"},
        {DateTime(2025, 10, 26, 1, 30, 0, DateTimeKind::Utc), "2025-10-26T02:30:00.0000000+01:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.ToIso8601(), c.local);
        // A value made by ToLocalTime has to remember which of the two 02:30 it is: the first one
        // goes back to 00:30 UTC here. A 02:30 built from its parts, as in the next test, has no
        // such memory and is read as 01:30 UTC.
        EXPECT_EQ(local.ToUniversalTime().Ticks(), c.utc.Ticks());
        auto parsed = DateTime::Parse(local.ToIso8601());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->ToUniversalTime().Ticks(), c.utc.Ticks());
        // The offset in the text carries the same distinction, so the first 02:30 is still written
        // with +02:00 after parsing.
        EXPECT_EQ(parsed->ToIso8601(), c.local);
    }
}

// In the spring gap 02:30 is read with +01:00 and gives 01:30 UTC, an instant that Warsaw clocks
// show as 03:30. Ordinary times use the offset of their season: 14:00 in July is 12:00 UTC.
TEST_F(WarsawTest, WallTimesWithoutAnInstantResolveToStandardTime) {
    struct Case {
        DateTime wall;
        DateTime utc;
    } cases[] = {
        {DateTime(2025, 1, 15, 13, 0, 0, DateTimeKind::Local), DateTime(2025, 1, 15, 12, 0, 0)},
        {DateTime(2025, 7, 15, 14, 0, 0, DateTimeKind::Local), DateTime(2025, 7, 15, 12, 0, 0)},
        // Twice-occurring and never-occurring wall times are read as standard time (+01:00).
        {DateTime(2025, 10, 26, 2, 30, 0, DateTimeKind::Local), DateTime(2025, 10, 26, 1, 30, 0)},
        {DateTime(2025, 3, 30, 2, 30, 0, DateTimeKind::Local), DateTime(2025, 3, 30, 1, 30, 0)},
        // Unspecified is taken as local by ToUniversalTime.
        {DateTime(2025, 7, 15, 14, 0, 0), DateTime(2025, 7, 15, 12, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wall.ToIso8601());
        EXPECT_EQ(c.wall.ToUniversalTime().Ticks(), c.utc.Ticks());
        EXPECT_EQ(c.wall.ToUniversalTime().Kind(), DateTimeKind::Utc);
    }
    // ...and as UTC by ToLocalTime.
    EXPECT_EQ(DateTime(2025, 7, 15, 12, 0, 0).ToLocalTime().Hour(), 14);
}

TEST(DateTimeTest, ArithmeticAndComparison) {
    DateTime start(2024, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    // The day is kept where the month has it and otherwise cut to the month's last day: 31 January
    // becomes 29 February in 2024, 28 February in 2025, and 30 November two months back.
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(start.AddMonths(13), DateTime(2025, 2, 28, 10, 0, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(start.AddMinutes(5), DateTime(2024, 1, 31, 10, 5, 0));
    EXPECT_EQ(start.AddSeconds(-0.5).Ticks(), start.Ticks() - kSecond / 2);
    // 1.5 days are 36 hours, so 10:00 on 31 January becomes 22:00 on 1 February.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    // Checked on its own, because the comparisons above would pass even if the kind were lost.
    EXPECT_EQ(start.AddHours(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((DateTime(2024, 2, 1) - DateTime(2024, 1, 31, 12, 0, 0)).TotalHours(), 12.0);
    // Kind plays no part in comparisons.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local), DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1).AddTicks(1));
    // Past either end the value stops at that end.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime().AddSeconds(-1), DateTime());
    // The plain sum would overflow int64_t, which is undefined behaviour in C++, so this limit
    // cannot be found by adding first and comparing afterwards.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(INT64_MAX), DateTime::MaxValue());
}

TEST(DateTimeTest, UnixMilliseconds) {
    DateTime value = DateTime::FromUnixTimeMilliseconds(1'700'000'000'123);
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    // 123 milliseconds are 1'230'000 ticks, hence the four zeros at the end of the fraction.
    EXPECT_EQ(value.ToIso8601(), "2023-11-14T22:13:20.1230000Z");
    EXPECT_EQ(value.ToUnixTimeMilliseconds(), 1'700'000'000'123);
    // One millisecond before the epoch gives -1, so earlier times count downwards and do not stop
    // at 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).ToUnixTimeMilliseconds(), -1);
}

TEST(TimeSpanTest, PartsTotalsAndText) {
    // Three arguments are hours, minutes and seconds; five run from days to milliseconds. Parts
    // may exceed their unit, so 90 seconds print as 00:01:30. Days and fraction are left out of
    // the text when they are zero. The last row has no positive counterpart in 64 bits, so its
    // text cannot come from simply negating the value.
    struct Case {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan(1, 2, 3), "01:02:03"},
        {TimeSpan(2, 3, 4, 5, 6), "2.03:04:05.0060000"},
        {-TimeSpan(0, 0, 90), "-00:01:30"},
        {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
        {TimeSpan(INT64_MIN), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.span.ToString(), c.text);

    TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // Totals measure the whole span as a fraction, unlike the parts above, which each give one
    // whole-numbered piece.
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    // The parts of a negative span are negative too, so minus one minute thirty has -1 minutes.
    EXPECT_EQ((-TimeSpan(0, 1, 30)).Minutes(), -1);
}

TEST(ClockTest, FakeClockDrivesNowUntilTheScopeEnds) {
    engine::ScopedTimeZone utc("UTC");
    engine::FakeClock fake(DateTime(2025, 6, 1, 8, 0, 0, DateTimeKind::Utc));
    {
        // The fake clock is declared outside this block so that it outlives the scope that uses
        // it. The block ends the scope before the system clock is checked.
        engine::ScopedClock scope(fake);
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 6, 1, 8, 0, 0));
        EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
        // UtcNow follows at once: 08:00:00 plus five minutes plus 0.25 seconds is 08:05:00.250.
        fake.Advance(TimeSpan(0, 5, 0));
        fake.AdvanceSeconds(0.25);
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 6, 1, 8, 5, 0).AddMilliseconds(250));
    }
    // Back on the system clock, which is nowhere near the fake one.
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
    EXPECT_NE(DateTime::UtcNow(), fake.UtcNow());
}

TEST(ClockTest, FakeClockTakesLocalTimesAsTheirInstant) {
    if (!engine::ScopedTimeZone::IsInstalled("Europe/Warsaw")) GTEST_SKIP();
    engine::ScopedTimeZone zone("Europe/Warsaw");
    // The zone is set first, because a Local time means an instant only within a zone. Warsaw is
    // at +02:00 in July, so noon there is 10:00 UTC.
    engine::FakeClock fake(DateTime(2025, 7, 1, 12, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(fake.UtcNow(), DateTime(2025, 7, 1, 10, 0, 0));
    EXPECT_EQ(fake.LocalNow().ToIso8601(), "2025-07-01T12:00:00.0000000+02:00");
}

}  // namespace
