/*
 * Does the calendar, time zone and text work behind the two time types, all on int64 counts of
 * 100-ns ticks. Dates are turned into day numbers and back by a pair of inverse functions, and
 * FromParts is the gate through which separate date fields, including parsed ones, are checked.
 * Zone conversion asks the platform for the offset at a UTC instant; going from local time to UTC
 * has to search for the offset that fits. The daylight flag set by ToLocalTime lets that search
 * tell the two passes of a repeated hour apart.
 */
#include "engine/core/date_time.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = DateTime::kUnixEpochTicks / kTicksPerDay;

// Addition can overflow only when both operands have the same sign, so the sign of `b` alone tells
// which end was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t result;
    if (__builtin_add_overflow(a, b, &result)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return result;
}

// nearbyint follows the current rounding mode, by default nearest with halves to even: 2.5 ticks
// become 2 and 3.5 become 4.
int64_t RoundToTicks(double value) {
    return SaturatingCast<int64_t>(std::nearbyint(value));
}

// C++ division truncates toward zero; this rounds down, so FloorDiv(-1, 10) is -1, not 0. Times
// before 1970 and month sums need that.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year. For 2000-03-01, era is 5 and yoe, doy and doe are 0, giving 5 * 146097
    // - 719468 = 11017.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil. Day 11016 becomes 730484, so era is 4 and doe 146096; yoe is then
// 399 and doy 365, which gives mp 11, month 2 and day 29. The year moves on from 1999 for January
// and February, and the result is 2000-02-29.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays); }

// `ticks` is what must be added to UTC to get local time, so it is positive east of Greenwich.
struct ZoneOffset {
    int64_t ticks;
    bool daylight;
};

// The platform zone's offset at a UTC instant.
ZoneOffset OffsetAtUtc(int64_t utcTicks) {
    // Rounded down, so a fraction of a second before 1970 belongs to the second it lies in and not
    // to the next one.
    time_t seconds = static_cast<time_t>(FloorDiv(utcTicks - DateTime::kUnixEpochTicks, kTicksPerSecond));
    std::tm local{};
    // When the platform cannot convert the instant, the zone is treated as UTC without daylight
    // time.
    if (localtime_r(&seconds, &local) == nullptr) return {0, false};
    return {static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond, local.tm_isdst > 0};
}

// The offset that turns a local wall time into UTC. Zone rules change at most once within a
// day around any moment, so the offsets a day before and a day after are the only candidates.
int64_t OffsetOfLocal(int64_t localTicks, bool preferDaylight) {
    // The local ticks are passed as if they were UTC. That is wrong by the zone's offset, but the
    // margin of a day is wider than the offset.
    ZoneOffset before = OffsetAtUtc(localTicks - kTicksPerDay);
    ZoneOffset after = OffsetAtUtc(localTicks + kTicksPerDay);
    if (before.ticks == after.ticks) return OffsetAtUtc(localTicks - before.ticks).ticks;
    // A candidate fits if the instant it yields really has that offset. In Europe/Warsaw, 02:30 on
    // 2025-10-26 fits both: +2 gives 00:30 UTC and +1 gives 01:30 UTC, and each holds at its
    // instant. On 2025-03-30, 02:30 fits neither, because the clocks jump at 01:00 UTC; standard
    // time then reads it as 01:30 UTC.
    bool beforeValid = OffsetAtUtc(localTicks - before.ticks).ticks == before.ticks;
    bool afterValid = OffsetAtUtc(localTicks - after.ticks).ticks == after.ticks;
    if (beforeValid && afterValid) {  // the hour that occurs twice
        if (before.daylight == preferDaylight) return before.ticks;
        if (after.daylight == preferDaylight) return after.ticks;
        // Reached when both offsets carry the same daylight flag and it is not the preferred one,
        // so the flag cannot decide; the earlier pass is taken.
        return before.ticks;
    }
    if (beforeValid) return before.ticks;
    if (afterValid) return after.ticks;
    // A wall time skipped by the clocks: read it as standard time.
    return before.daylight ? after.ticks : before.ticks;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes exactly `count` digits. `pos` and `out` change only on success.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Writes the lowest `width` digits with leading zeros: 7 at width 2 gives "07". The value must not
// be negative, and the buffer limits the width to 20.
void AppendDigits(std::string& out, int64_t value, int width) {
    char buffer[20];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<size_t>(width));
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return TimeSpan(RoundToTicks(value * kTicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double value) { return TimeSpan(RoundToTicks(value * kTicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double value) { return TimeSpan(RoundToTicks(value * kTicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double value) { return TimeSpan(RoundToTicks(value * kTicksPerHour)); }
TimeSpan TimeSpan::FromDays(double value) { return TimeSpan(RoundToTicks(value * kTicksPerDay)); }

std::string TimeSpan::ToString() const {
    std::string out;
    // The magnitude of INT64_MIN does not fit an int64; work in unsigned.
    uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) out += '-';
    // A span of -90.5 seconds has the magnitude 905'000'000 and prints as "-00:01:30.5000000": the
    // day part is left out when zero, and a nonzero fraction takes all seven digits.
    uint64_t days = magnitude / kTicksPerDay;
    if (days > 0) out += std::to_string(days) + '.';
    AppendDigits(out, static_cast<int64_t>(magnitude / kTicksPerHour % 24), 2);
    out += ':';
    AppendDigits(out, static_cast<int64_t>(magnitude / kTicksPerMinute % 60), 2);
    out += ':';
    AppendDigits(out, static_cast<int64_t>(magnitude / kTicksPerSecond % 60), 2);
    uint64_t fraction = magnitude % kTicksPerSecond;
    if (fraction != 0) {
        out += '.';
        AppendDigits(out, static_cast<int64_t>(fraction), 7);
    }
    return out;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int64_t fractionTicks, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    // Seconds stop at 59, so a leap second written as 23:59:60 is refused.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                   kUnixEpochDays;
    int64_t ticks = days * kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                    minute * TimeSpan::kTicksPerMinute + second * kTicksPerSecond + fractionTicks;
    return DateTime(ticks, kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond, DateTimeKind kind) {
    // FromParts would refuse such a fraction too; testing it here gives the exception its own
    // message.
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("DateTime: millisecond");
    auto value = FromParts(year, month, day, hour, minute, second,
                           millisecond * TimeSpan::kTicksPerMillisecond, kind);
    if (!value) throw std::out_of_range("DateTime: no such date or time");
    *this = *value;
}

DateTime DateTime::Now() { return Clock::Current().LocalNow(); }
DateTime DateTime::UtcNow() { return Clock::Current().UtcNow(); }

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    int64_t ticks;
    if (__builtin_mul_overflow(milliseconds, TimeSpan::kTicksPerMillisecond, &ticks)) {
        ticks = milliseconds < 0 ? 0 : kMaxTicks;
    }
    return DateTime(SaturatingAdd(kUnixEpochTicks, ticks), DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    // Rounded down, so an instant half a millisecond before 1970 gives -1, not 0.
    return FloorDiv(ToUniversalTime().ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    Civil civil = CivilOf(ticks_);
    // Both day numbers count from 0001-01-01, so 1 January differs from `first` by 0 and the added
    // 1 makes it day 1.
    int64_t first = DaysFromCivil(civil.year, 1, 1) + kUnixEpochDays;
    return static_cast<int>(ticks_ / kTicksPerDay - first) + 1;
}

DateTime DateTime::Date() const {
    // The private constructor is used because it carries the daylight flag over; the public one
    // would reset it.
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_, daylight_);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // An unspecified time has not been through ToLocalTime, so its flag is normally false and a
    // repeated hour reads as standard time.
    return DateTime(ticks_ - OffsetOfLocal(ticks_, daylight_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    ZoneOffset offset = OffsetAtUtc(ticks_);
    DateTime local(ticks_ + offset.ticks, DateTimeKind::Local);
    // Remembers which pass of a repeated hour this is. In Europe/Warsaw, 00:30 UTC on 2025-10-26
    // becomes 02:30 with the flag set, and ToUniversalTime then picks +2 and returns to 00:30.
    local.daylight_ = offset.daylight;
    return local;
}

TimeSpan DateTime::UtcOffset() const {
    if (kind_ != DateTimeKind::Local) return TimeSpan();
    return TimeSpan(OffsetOfLocal(ticks_, daylight_));
}

std::string DateTime::ToIso8601() const {
    Civil civil = CivilOf(ticks_);
    std::string out;
    out.reserve(33);
    AppendDigits(out, civil.year, 4);
    out += '-';
    AppendDigits(out, civil.month, 2);
    out += '-';
    AppendDigits(out, civil.day, 2);
    out += 'T';
    AppendDigits(out, Hour(), 2);
    out += ':';
    AppendDigits(out, Minute(), 2);
    out += ':';
    AppendDigits(out, Second(), 2);
    out += '.';
    AppendDigits(out, ticks_ % kTicksPerSecond, 7);
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        int64_t minutes = UtcOffset().Ticks() / TimeSpan::kTicksPerMinute;
        // The sign is written first and then removed, since AppendDigits needs non-negative
        // values. An offset of -210 minutes becomes "-03:30", and zero becomes "+00:00".
        out += minutes < 0 ? '-' : '+';
        if (minutes < 0) minutes = -minutes;
        AppendDigits(out, minutes / 60, 2);
        out += ':';
        AppendDigits(out, minutes % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    size_t pos = 0;
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, month) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, day)) {
        return std::nullopt;
    }
    int64_t fraction = 0;
    // A date may stand alone, but whatever follows it must begin with 'T', so a date with only a
    // zone suffix is refused.
    if (pos < text.size()) {
        if (!Expect(text, pos, 'T') || !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, minute) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, second)) {
            return std::nullopt;
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            int digits = 0;
            while (pos < text.size() && IsDigit(text[pos])) {
                // An eighth digit is refused, not rounded away, because a tick is the smallest
                // step that can be stored.
                if (++digits > 7) return std::nullopt;
                fraction = fraction * 10 + (text[pos++] - '0');
            }
            if (digits == 0) return std::nullopt;
            // Scales the digits read to ticks: ".5" gives 5, and six more zeros make it 5'000'000.
            for (int i = digits; i < 7; ++i) fraction *= 10;
        }
    }
    auto wall = FromParts(year, month, day, hour, minute, second, fraction, DateTimeKind::Unspecified);
    if (!wall) return std::nullopt;
    if (pos == text.size()) return wall;
    if (text[pos] == 'Z') {
        if (pos + 1 != text.size()) return std::nullopt;
        return SpecifyKind(*wall, DateTimeKind::Utc);
    }
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    bool negative = text[pos++] == '-';
    int offsetHours, offsetMinutes;
    if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, offsetMinutes) || pos != text.size()) {
        return std::nullopt;
    }
    if (offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
    int64_t offset = offsetHours * TimeSpan::kTicksPerHour + offsetMinutes * TimeSpan::kTicksPerMinute;
    // A positive offset means the wall time is ahead of UTC, so it is subtracted:
    // 2025-01-01T00:30:00+01:00 is 23:30 UTC on 2024-12-31.
    int64_t utc = wall->ticks_ - (negative ? -offset : offset);
    // Tested before a DateTime is built, since the constructor would clamp the value to the
    // calendar's end instead of refusing it.
    if (utc < 0 || utc > kMaxTicks) return std::nullopt;
    // The written offset is not kept; the result shows the same instant in the platform's zone.
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // The sum saturates in int64 and the constructor then clamps it to the calendar, so a huge
    // step ends at the limit instead of wrapping round. The zone is not consulted: 24 hours after
    // a local noon is noon on the next day, even if the clocks change in between.
    DateTime result(SaturatingAdd(ticks_, ticks), kind_);
    result.daylight_ = daylight_;
    return result;
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(RoundToTicks(value * TimeSpan::kTicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const { return AddTicks(RoundToTicks(value * kTicksPerSecond)); }
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(RoundToTicks(value * TimeSpan::kTicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(RoundToTicks(value * TimeSpan::kTicksPerHour));
}
DateTime DateTime::AddDays(double value) const { return AddTicks(RoundToTicks(value * kTicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    Civil civil = CivilOf(ticks_);
    // Months are counted from year 0 with January as 0. 2025-01-31 plus 1 gives 24301, so year
    // 2025 and month 2, and the day is cut to 28. Minus 1 gives 24299, which is December 2024.
    int64_t total = static_cast<int64_t>(civil.year) * 12 + (civil.month - 1) + months;
    int64_t year = FloorDiv(total, 12);
    int month = static_cast<int>(total - year * 12) + 1;
    // Past either end the whole value becomes the limit, so the day and time of day are not kept.
    if (year < 1) return DateTime(0, kind_);
    if (year > 9999) return DateTime(kMaxTicks, kind_);
    int day = std::min(civil.day, DaysInMonth(static_cast<int>(year), month));
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                   kUnixEpochDays;
    // The time of day is carried over unchanged, while the daylight flag starts again as false.
    return DateTime(days * kTicksPerDay + ticks_ % kTicksPerDay, kind_);
}

}  // namespace engine
