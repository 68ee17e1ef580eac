/*
 * Pins the exact text the JSON writer produces by comparing Write's output with literals. The
 * tests build plain values, enums and fixture records and pass them straight to the writer, so a
 * change in field order, number format or escaping shows up as a string mismatch. They share no
 * state: SampleCharacter builds a new record on each call.
 */
#include "engine/json/json.h"
#include "tests/engine/json/test_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::json::Named;
using engine::json::Write;
using engine::json::WriteMode;
using json_fixture::Character;
using json_fixture::Item;
using json_fixture::Prof;

// Leaves partyId, weapon and online unset; the first test expects null, null and false for them.
Character SampleCharacter() {
    Character c;
    c.id = "c1";
    c.characterName = "Ann";
    c.prof = Prof::Knight;
    c.guildProf = Prof::Druid;
    c.items = {{7, 2, 3, 0.1f}, {8, 1, std::nullopt, 1.5f}};
    // Given as b, a but expected as a, b: insertion order must not show in the output.
    c.counters = {{"b", 2}, {"a", 1}};
    // The 1,234,567 ticks come out as the seven fraction digits .1234567, so one tick is 100 ns.
    c.lastSeen = DateTime(2026, 12, 27, 11, 42, 54, DateTimeKind::Utc).AddTicks(1'234'567);
    c.exp = 250;
    return c;
}

TEST(JsonWriterTest, BaseFieldsThenOwnFieldsThenPropertiesWithNulls) {
    EXPECT_EQ(Write(SampleCharacter()),
              R"({"id":"c1","characterName":"Ann","prof":1,"guildProf":"Druid","partyId":null,)"
              R"("items":[{"id":7,"qty":2,"socketId":3,"weight":0.1},{"id":8,"qty":1,"socketId":null,"weight":1.5}],)"
              R"("weapon":null,"counters":{"a":1,"b":2},"lastSeen":"2026-12-27T11:42:54.1234567Z",)"
              R"("exp":250,"online":false,"level":3})");
}

TEST(JsonWriterTest, PresentOptionalAndPointerWriteTheirValue) {
    Character c = SampleCharacter();
    // An empty string is a present value and must not turn into null.
    c.partyId = "";
    c.weapon = std::make_shared<Item>(Item{9, 1, std::nullopt, 2});
    auto json = engine::json::ToJson(c);
    EXPECT_EQ(json["partyId"], "");
    EXPECT_EQ(json["weapon"].dump(), R"({"id":9,"qty":1,"socketId":null,"weight":2.0})");
}

TEST(JsonWriterTest, EnumsPerModeAndNamed) {
    // plain is the text for the bare enum, named the text for the same value wrapped in Named:
    // Archer in Rest mode gives 2 and "Archer".
    struct Case {
        Prof value;
        WriteMode mode;
        const char* plain;
        const char* named;
    } cases[] = {
        {Prof::Archer, WriteMode::Rest, "2", R"("Archer")"},
        {Prof::Archer, WriteMode::Names, R"("Archer")", R"("Archer")"},
        {Prof::None, WriteMode::Rest, "0", R"("None")"},
        // A value that names no member: its number, as text wherever a name is due.
        {static_cast<Prof>(9), WriteMode::Rest, "9", R"("9")"},
        {static_cast<Prof>(9), WriteMode::Names, R"("9")", R"("9")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write(c.value, c.mode), c.plain);
        EXPECT_EQ(Write(Named<Prof>(c.value), c.mode), c.named);
    }
    // Names mode reaches enums nested in records and lists.
    EXPECT_EQ(Write(std::vector<Prof>{Prof::Knight, Prof::Druid}, WriteMode::Names), R"(["Knight","Druid"])");
}

// The text must come from the float itself: 0.1f widened to double would print as
// 0.10000000149011612.
TEST(JsonWriterTest, NumbersKeepTheirShortestText) {
    struct Case {
        float value;
        const char* text;
    } floats[] = {
        {0.1f, "0.1"},        {0.3f, "0.3"},          {1.0f, "1.0"},   {-2.5f, "-2.5"},
        {123456.7f, "123456.7"}, {1e-7f, "1e-07"}, {16777216.0f, "16777216.0"},
        {3.4028235e38f, "3.4028235e+38"}, {0.0f, "0.0"},
    };
    for (const auto& c : floats) EXPECT_EQ(Write(c.value), c.text) << c.text;
    EXPECT_EQ(Write(0.1), "0.1");
    EXPECT_EQ(Write(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(Write(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // Taken as a signed number, this value would come out as -1.
    EXPECT_EQ(Write(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    // JSON has no NaN or infinity.
    EXPECT_EQ(Write(std::nanf("")), "null");
    EXPECT_EQ(Write(std::numeric_limits<float>::infinity()), "null");
}

TEST(JsonWriterTest, TextIsEscapedAndBadUtf8Replaced) {
    EXPECT_EQ(Write(std::string("a\"b\\c\n\x01 \xc5\x82")), "\"a\\\"b\\\\c\\n\\u0001 \xc5\x82\"");
    // A body with a broken byte is still written, the byte replaced by U+FFFD.
    EXPECT_EQ(Write(std::string("x\xff")), "\"x\xef\xbf\xbd\"");
}

TEST(JsonWriterTest, PropertiesAndMapKeys) {
    json_fixture::Temperature t{100};
    EXPECT_EQ(Write(t), R"({"celsius":100.0,"fahrenheit":212.0,"label":"t"})");

    json_fixture::Misc m;
    m.byLevel = {{10, "ten"}, {-1, "minus"}};
    // 7 names no member, so its number becomes the key.
    m.byProf = {{Prof::Archer, 1}, {static_cast<Prof>(7), 2}};
    m.grid = {{1, 2}, {}};
    m.flags = {true, false};
    m.payload = {{"z", 1}};
    m.owned = std::make_unique<json_fixture::Single>();
    // Made without DateTimeKind::Utc, so the expected text has no Z at the end.
    m.when = DateTime(2025, 1, 2);
    EXPECT_EQ(Write(m),
              R"({"byLevel":{"-1":"minus","10":"ten"},"byProf":{"Archer":1,"7":2},"grid":[[1,2],[]],)"
              R"("flags":[true,false],"payload":{"z":1},"owned":{"name":"default"},"ratio":0.0,)"
              R"("small":0,"when":"2025-01-02T00:00:00.0000000"})");
}

}  // namespace
