/*
 * Pins down how JSON text becomes records: key matching, number and enum conversion, nulls, error
 * messages, nesting limits and duplicate keys. Parse takes text and returns an optional record,
 * filling the error string when it fails; ParseJson stops at the JSON value, and Read then fills a
 * record that already exists. Error texts are compared word for word in the mismatch tests, so
 * their wording is part of the contract. The expected values lean on the defaults in the fixture
 * records, and changing those changes results here.
 */
#include "engine/core/clock.h"
#include "engine/json/json.h"
#include "tests/engine/json/test_records.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::json::KeyMatch;
using engine::json::Parse;
using engine::json::ReadOptions;
using engine::json::Write;
using json_fixture::CaseTwins;
using json_fixture::Character;
using json_fixture::Prof;
using json_fixture::Single;

// For the tests that need case-sensitive keys throughout.
constexpr ReadOptions kExact{KeyMatch::Exact};

// The exact key wins whether it comes before or after its variants. Without an exact key the last
// variant wins, so "Name":"b" followed by "nAme":"c" yields "c". The value "default" in the table
// means that no key matched.
TEST(JsonReaderTest, ExactKeyWinsOverCaseInsensitiveOnes) {
    struct Case {
        const char* text;
        KeyMatch keys;
        const char* name;
    } cases[] = {
        {R"({"Name":"b"})", KeyMatch::ExactThenIgnoreCase, "b"},
        {R"({"NAME":"b"})", KeyMatch::ExactThenIgnoreCase, "b"},
        {R"({"Name":"b"})", KeyMatch::Exact, "default"},
        {R"({"name":"a","Name":"b"})", KeyMatch::ExactThenIgnoreCase, "a"},
        {R"({"Name":"b","name":"a"})", KeyMatch::ExactThenIgnoreCase, "a"},
        {R"({"Name":"b","name":"a","nAme":"c"})", KeyMatch::ExactThenIgnoreCase, "a"},
        {R"({"Name":"b","nAme":"c"})", KeyMatch::ExactThenIgnoreCase, "c"},
        // Non-ASCII letters are never folded.
        {R"({"nämE":"x"})", KeyMatch::ExactThenIgnoreCase, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto value = Parse<Single>(c.text, {c.keys});
        ASSERT_TRUE(value);
        EXPECT_EQ(value->name, c.name);
    }
}

TEST(JsonReaderTest, MembersDifferingInCaseEachTakeTheirExactKey) {
    // Both keys also match the other member when case is ignored, so the exact match has to be
    // tried first for each key.
    auto twins = Parse<CaseTwins>(R"({"Name":"upper","name":"lower"})");
    ASSERT_TRUE(twins);
    EXPECT_EQ(twins->name, "lower");
    EXPECT_EQ(twins->Name, "upper");
    // A key matching both only ignoring case goes to the first in declaration order.
    twins = Parse<CaseTwins>(R"({"NAME":"x"})");
    ASSERT_TRUE(twins);
    EXPECT_EQ(twins->name, "x");
    EXPECT_EQ(twins->Name, "");
}

TEST(JsonReaderTest, UnknownKeysIgnoredMissingKeysKeepDefaults) {
    // "Weight" reaches the member weight because the default options fall back to ignoring case.
    auto item = Parse<json_fixture::Item>(R"({"id":5,"extra":{"deep":[1,2,{"x":null}]},"Weight":2})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, 5);
    EXPECT_EQ(item->qty, 1);  // the record's default
    EXPECT_FALSE(item->socketId);
    EXPECT_FLOAT_EQ(item->weight, 2);
}

// Numbers are judged by value and not by spelling: 2.0 is accepted for the int qty, and 1e3
// becomes 1000 in the int64_t exp.
TEST(JsonReaderTest, ReadsEveryMemberKind) {
    auto c = Parse<Character>(
        R"({"id":"c1","characterName":"Ann","prof":"Archer","guildProf":3,"partyId":"p",)"
        R"("items":[{"id":7,"qty":2.0,"socketId":3,"weight":0.1}],"weapon":{"id":9},)"
        R"("counters":{"a":1},"lastSeen":"2025-03-01T18:05:09.5Z","exp":1e3,"online":true,"level":99})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, "c1");
    EXPECT_EQ(c->characterName, "Ann");
    EXPECT_EQ(c->prof, Prof::Archer);
    EXPECT_EQ(c->guildProf, Prof::Druid);
    EXPECT_EQ(c->partyId, "p");
    ASSERT_EQ(c->items.size(), 1u);
    EXPECT_EQ(c->items[0].qty, 2);
    EXPECT_EQ(c->items[0].socketId, 3);
    EXPECT_FLOAT_EQ(c->items[0].weight, 0.1f);
    ASSERT_TRUE(c->weapon);
    EXPECT_EQ(c->weapon->id, 9);
    EXPECT_EQ(c->counters, (std::map<std::string, int>{{"a", 1}}));
    // The fraction .5 is half a second, hence 500 milliseconds, and the trailing Z sets the kind
    // to Utc.
    EXPECT_EQ(c->lastSeen, DateTime(2025, 3, 1, 18, 5, 9, 500, DateTimeKind::Utc));
    EXPECT_EQ(c->lastSeen.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(c->exp, 1000);
    EXPECT_TRUE(c->online);
    // Level is computed from exp: 1000 / 100 + 1 = 11. The 99 in the text has no effect.
    EXPECT_EQ(c->Level(), 11);  // "level" has no setter: recognised and skipped
}

// A number is taken as the underlying value even if no member has it, whereas a string must be a
// member's name or a number in digits. 4294967296 is 2^32; it has to fail, since cutting it down
// to 32 bits would quietly turn it into 0, which is None.
TEST(JsonReaderTest, EnumsFromNumbersAndNames) {
    struct Case {
        const char* text;
        KeyMatch keys;
        std::optional<Prof> expected;  // nullopt: the read fails
    } cases[] = {
        {"2", KeyMatch::Exact, Prof::Archer},
        {R"("Archer")", KeyMatch::Exact, Prof::Archer},
        {R"("2")", KeyMatch::Exact, Prof::Archer},
        {"9", KeyMatch::Exact, static_cast<Prof>(9)},  // numbers need not name a member
        {R"("archer")", KeyMatch::ExactThenIgnoreCase, Prof::Archer},
        {R"("archer")", KeyMatch::Exact, std::nullopt},
        {R"("Archers")", KeyMatch::ExactThenIgnoreCase, std::nullopt},
        {"2.0", KeyMatch::Exact, Prof::Archer},
        {"2.5", KeyMatch::Exact, std::nullopt},
        {"true", KeyMatch::Exact, std::nullopt},
        {"4294967296", KeyMatch::Exact, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse<Prof>(c.text, {c.keys}), c.expected);
        // Named accepts exactly the same inputs as the plain enum in these cases, so the one table
        // serves both.
        auto named = Parse<engine::json::Named<Prof>>(c.text, {c.keys});
        EXPECT_EQ(named.has_value(), c.expected.has_value());
        // Guards the dereferences when the read is meant to fail, or when the check above has
        // already reported a difference.
        if (named && c.expected) {
            EXPECT_EQ(named->value, *c.expected);
        }
    }
}

// The path names the innermost value that failed, with members joined by dots and list positions
// in brackets counted from zero: the second item's id is items[1].id. A mismatch at the root has
// no path and no colon. 9223372036854775808 is 2^63, one more than int64_t can hold, so it is
// reported as out of range and not as a wrong type.
TEST(JsonReaderTest, MismatchFailsWithPathAndReason) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"items":[{"id":1},{"id":"x"}]})", R"(items[1].id: expected an integer, found string "x")"},
        {R"({"weapon":{"qty":2.5}})", "weapon.qty: expected an integer, found number 2.5"},
        {R"({"counters":{"a":true}})", "counters.a: expected an integer, found boolean"},
        {R"({"exp":9223372036854775808})", "exp: number 9223372036854775808 is out of range"},
        {R"({"characterName":5})", "characterName: expected a string, found number 5"},
        {R"({"online":1})", "online: expected a boolean, found number 1"},
        {R"({"prof":"Wizard"})", R"(prof: "Wizard" names no member of the enum)"},
        {R"({"lastSeen":"yesterday"})", R"(lastSeen: "yesterday" is not an ISO 8601 date-time)"},
        {R"({"items":{"id":1}})", "items: expected an array, found object"},
        {R"({"weapon":[1]})", "weapon: expected an object, found array"},
        {R"([1])", "expected an object, found array"},
        {"null", "expected an object, found null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Parse<Character>(c.text, {}, &error));
        EXPECT_EQ(error, c.error);
    }
}

// Range and wholeness are checked on the value: 1.5e1 is 15 and fits, while 1.5e0 is 1.5 and is
// refused. -0.0 counts as zero, so the minus sign does not make it negative for an unsigned type.
TEST(JsonReaderTest, IntegerRanges) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"65535", true}, {"65536", false}, {"-1", false}, {"1e2", true}, {"1.5e1", true}, {"1.5e0", false}, {"-0.0", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse<uint16_t>(c.text).has_value(), c.ok) << c.text;
    EXPECT_EQ(Parse<int>("-2147483648"), INT_MIN);
    EXPECT_FALSE(Parse<int>("2147483648"));
    // A whole number written with a decimal point meets the same upper bound as one written
    // without.
    EXPECT_FALSE(Parse<int>("2147483648.0"));
}

// Null empties the members that can express absence, the optional and the shared pointer. The
// string, the list and the integer have no such state, so they keep what the record held before
// the read instead of being reset. The record is filled first, because on a fresh one keeping and
// clearing would look alike.
TEST(JsonReaderTest, NullsClearNullablesAndKeepOtherDefaults) {
    Character c;
    c.characterName = "kept";
    c.partyId = "p";
    c.weapon = std::make_shared<json_fixture::Item>();
    c.items = {{1, 1, std::nullopt, 0}};
    c.exp = 5;
    auto json = engine::json::ParseJson(
        R"({"characterName":null,"partyId":null,"weapon":null,"items":null,"exp":null,"prof":null})");
    ASSERT_TRUE(json);
    ASSERT_TRUE(engine::json::Read(*json, c));
    EXPECT_EQ(c.characterName, "kept");
    EXPECT_FALSE(c.partyId);
    EXPECT_FALSE(c.weapon);
    EXPECT_EQ(c.items.size(), 1u);
    EXPECT_EQ(c.exp, 5);

    // There are two layers of optional here: the outer one says that the read succeeded, the inner
    // one that the value was null.
    auto none = Parse<std::optional<Single>>("null");
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
}

TEST(JsonReaderTest, PropertySetterReadsBack) {
    // The setter turns 212 into (212 - 32) * 5 / 9 = 100 degrees Celsius. The "label" value is
    // dropped, as that property has no setter.
    auto t = Parse<json_fixture::Temperature>(R"({"fahrenheit":212,"label":"ignored"})");
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->celsius, 100);
}

// JSON object keys are strings, so map keys need converting: "-1" becomes the integer -1, and an
// enum key may be a name or digits, which makes "3" Druid.
TEST(JsonReaderTest, MapsNestedListsAndRawJson) {
    auto m = Parse<json_fixture::Misc>(
        R"({"byLevel":{"10":"ten","-1":"m"},"byProf":{"Archer":1,"3":2},"grid":[[1],[2,3]],)"
        R"("flags":[true,false,true],"payload":{"b":[1,{"c":null}],"a":"x"},"owned":{"name":"o"},)"
        R"("ratio":1,"small":7,"when":"2025-01-02T03:04:05"})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->byLevel, (std::map<int, std::string>{{10, "ten"}, {-1, "m"}}));
    EXPECT_EQ(m->byProf, (std::map<Prof, int>{{Prof::Archer, 1}, {Prof::Druid, 2}}));
    EXPECT_EQ(m->grid, (std::vector<std::vector<int>>{{1}, {2, 3}}));
    EXPECT_EQ(m->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(m->payload["b"][1].dump(), R"({"c":null})");
    ASSERT_TRUE(m->owned);
    EXPECT_EQ(m->owned->name, "o");
    EXPECT_EQ(m->small, 7);
    EXPECT_EQ(m->when, DateTime(2025, 1, 2, 3, 4, 5));

    std::string error;
    // A key that cannot be converted fails the whole read, and the path includes the offending
    // key.
    EXPECT_FALSE(Parse<json_fixture::Misc>(R"({"byLevel":{"x":"?"}})", {}, &error));
    EXPECT_EQ(error, R"(byLevel.x: key "x" is not an integer)");
}

// Writing the record that was read and comparing the two texts covers all written members at once.
// Both write modes have to survive the round trip without the reader being told which one was
// used.
TEST(JsonReaderTest, WrittenRecordReadsBackTheSame) {
    Character c;
    c.id = "c9";
    c.characterName = "Zed";
    c.prof = Prof::Druid;
    c.guildProf = Prof::Knight;
    c.partyId = "room";
    c.items = {{1, 3, 4, 0.3f}, {2, 1, std::nullopt, 12.75f}};
    c.weapon = std::make_shared<json_fixture::Item>(json_fixture::Item{5, 1, 6, 0.7f});
    c.counters = {{"x", -1}};
    // Pins the time zone so that the local time below does not depend on the machine running the
    // test.
    engine::ScopedTimeZone utc("UTC");
    // The extra tick gives the time a tiny fraction of a second, which would get lost if the
    // writer or the reader rounded.
    c.lastSeen = DateTime(2025, 5, 6, 7, 8, 9, DateTimeKind::Utc).ToLocalTime().AddTicks(1);
    c.exp = 1'234'567'890'123;
    c.online = true;
    for (auto mode : {engine::json::WriteMode::Rest, engine::json::WriteMode::Names}) {
        std::string text = Write(c, mode);
        auto back = Parse<Character>(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(Write(*back, mode), text);
    }
}

TEST(JsonReaderTest, BrokenTextFailsWithTheParsersReason) {
    std::string error;
    EXPECT_FALSE(Parse<Single>(R"({"name":)", {}, &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    EXPECT_FALSE(Parse<Single>("<html></html>", {}, &error));
    EXPECT_FALSE(Parse<Single>("", {}, &error));
    // A complete object followed by anything but white space is refused as well.
    EXPECT_FALSE(Parse<Single>(R"({"name":"a"} x)", {}, &error));
}

TEST(JsonReaderTest, ExactModeAlsoAppliesToNestedRecords) {
    // "ID" and "Qty" are unknown keys in exact mode, even one level down. The id therefore comes
    // from "id", and qty stays at its default of 1 instead of 9.
    auto bag = Parse<json_fixture::Bag>(R"({"items":[{"ID":3,"id":4,"Qty":9}]})", kExact);
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->items.size(), 1u);
    EXPECT_EQ(bag->items[0].id, 4);
    EXPECT_EQ(bag->items[0].qty, 1);
    // A root key in the wrong case is no error: the read succeeds and leaves the list empty.
    EXPECT_FALSE(Parse<json_fixture::Bag>(R"({"Items":[{"id":1}]})", kExact)->items.size());
}

TEST(JsonReaderTest, EnvelopeTemplateReadsAndWrites) {
    using Reply = json_fixture::Envelope<json_fixture::Item>;
    auto reply = Parse<Reply>(R"({"Success":true,"message":"m","data":{"id":3}})");
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->success);
    EXPECT_EQ(reply->message, "m");
    ASSERT_TRUE(reply->data);
    EXPECT_EQ(reply->data->id, 3);
    // "hasData" was not in the input; the writer computes it from the property and puts it after
    // the described members. Defaults are written out too, such as qty 1 and a null socketId.
    EXPECT_EQ(Write(*reply), R"({"success":true,"message":"m","data":{"id":3,"qty":1,"socketId":null,"weight":0.0},"hasData":true})");

    // A payload nobody reads stays a plain JSON value.
    auto save = Parse<json_fixture::Envelope<nlohmann::json>>(R"({"success":false,"data":[1,{"a":2}]})");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->data->dump(), R"([1,{"a":2}])");
    EXPECT_FALSE(save->message);
}

}  // namespace

namespace {

// Builds balanced brackets with an empty innermost array: a depth of 3 gives [[[]]].
std::string NestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Objects and arrays count towards the same limit, so an array at the limit is accepted alone but
// refused once an object is wrapped around it, which makes limit + 1 levels.
TEST(JsonReaderTest, NestingDeeperThanTheLimitFailsLikeMalformedText) {
    const size_t limit = engine::json::kMaxNesting;
    struct Case {
        std::string text;
        bool parses;
    } cases[] = {
        {NestedArrays(limit), true},
        {NestedArrays(limit + 1), false},
        {R"({"data":)" + NestedArrays(limit) + "}", false},
        // Deep enough to overflow the stack of any reader that recurses per level.
        {NestedArrays(100'000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        std::string error;
        EXPECT_EQ(engine::json::ParseJson(c.text, &error).has_value(), c.parses);
        if (!c.parses) {
            EXPECT_NE(error.find("nesting deeper than"), std::string::npos) << error;
        }
    }
}

TEST(JsonReaderTest, DuplicateKeysKeepTheirFirstPlaceAndTakeTheLastValue) {
    // Small objects and those past the size where keys are found through an index.
    for (int keys : {3, 40}) {
        SCOPED_TRACE(keys);
        std::string text = "{";
        // Each entry ends with a comma, so the two repeated keys can be appended directly.
        for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        // The repeats arrive in the opposite order, k1 before k0, so a reader that moved a
        // repeated key to its new place would fail the order checks below.
        text += R"("k1":"again","k0":null})";
        auto json = engine::json::ParseJson(text);
        ASSERT_TRUE(json);
        // A repeat overwrites its entry and adds none, so the size stays at 3 or 40.
        ASSERT_EQ(json->size(), static_cast<size_t>(keys));
        auto it = json->begin();
        EXPECT_EQ(it.key(), "k0");
        EXPECT_TRUE(it.value().is_null());
        ++it;
        EXPECT_EQ(it.key(), "k1");
        EXPECT_EQ(it.value(), "again");
        EXPECT_EQ((std::prev(json->end())).key(), "k" + std::to_string(keys - 1));
        // A key that is not repeated keeps its value, which would not hold if the repeats had been
        // written to the wrong entry.
        EXPECT_EQ(json->at("k2"), 2);
    }
}

TEST(JsonReaderTest, MalformedTextStillSaysWhy) {
    std::string error;
    EXPECT_FALSE(engine::json::ParseJson(R"({"a":})", &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

}  // namespace
