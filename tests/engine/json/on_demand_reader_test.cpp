/*
 * Holds the on-demand JSON reader to the behaviour of the nlohmann-based one. The same text goes
 * through both readers, and the results are compared as success flag, rewritten text and error
 * message, so a change to one reader's rules or wording has to be made in the other as well.
 * Further tests cover arrays at the root, which go through ReadArrayOnDemand, and the two kinds of
 * failure: text that is not valid JSON, and valid JSON of the wrong type.
 */
#include "engine/json/json.h"
#include "engine/json/on_demand_reader.h"
#include "tests/engine/json/test_records.h"

#include <gtest/gtest.h>

namespace {

using engine::json::KeyMatch;
using engine::json::ReadOptions;
using json_fixture::Character;
using json_fixture::Item;

// What one reader made of a text, in a form that can be compared without an equality operator on
// the record. A failed read leaves written empty.
struct Outcome {
    bool ok;
    std::string written;  // the record as the writer gives it back
    std::string error;
};

// Parses and writes the value back, so that members missing from the input show up with their
// defaults in the comparison. The error is copied even on success, which also catches a reader
// that reports an error for a good text.
template <class T>
Outcome ThroughNlohmann(const std::string& text, ReadOptions options) {
    Outcome outcome{};
    std::string error;
    auto value = engine::json::Parse<T>(text, options, &error);
    outcome.ok = value.has_value();
    if (value) outcome.written = engine::json::Write(*value);
    outcome.error = error;
    return outcome;
}

// Must stay in step with ThroughNlohmann apart from the parse call, or the comparison would
// measure the helpers instead of the readers.
template <class T>
Outcome ThroughOnDemand(const std::string& text, ReadOptions options) {
    Outcome outcome{};
    std::string error;
    auto value = engine::json::ParseOnDemand<T>(text, options, &error);
    outcome.ok = value.has_value();
    if (value) outcome.written = engine::json::Write(*value);
    outcome.error = error;
    return outcome;
}

// Both readers must agree on every fixture, in both key modes: same values, same failures.
TEST(JsonOnDemandReaderTest, AgreesWithTheNlohmannReader) {
    // The first three texts read successfully under ignore-case matching and mix in unknown keys,
    // escapes, nulls and whole numbers written as 2.0 or 1e3. Most later ones carry a single
    // mismatch each, where the error text matters as much as the failure. In exact mode a key such
    // as "Qty" or "ID" counts as unknown.
    const char* fixtures[] = {
        R"({"id":"c1","characterName":"Ann","prof":"Archer","guildProf":3,"partyId":"p",)"
        R"("items":[{"id":7,"qty":2.0,"socketId":3,"weight":0.1},{"id":8,"socketId":null}],)"
        R"("weapon":{"id":9,"Qty":4},"counters":{"a":1,"b":-2},"lastSeen":"2025-03-01T18:05:09.5Z",)"
        R"("exp":1e3,"online":true,"level":99})",
        R"({"ID":"upper","id":"exact","CharacterName":"ci","unknown":{"x":[1,{"y":"\"q\""}]},"prof":"knight"})",
        R"({"characterName":"esc\u00e9\n\"","items":[],"weapon":null,"partyId":null,"exp":null})",
        R"({"items":[{"id":1},{"id":"x"}]})",
        R"({"weapon":{"qty":2.5}})",
        R"({"counters":{"a":true}})",
        R"({"exp":9223372036854775808})",
        R"({"exp":123456789012345678901234567890})",
        R"({"characterName":5})",
        R"({"online":1})",
        R"({"prof":"Wizard"})",
        R"({"lastSeen":"yesterday"})",
        R"({"items":{"id":1}})",
        R"({"weapon":[1]})",
        R"([1])",
        R"({})",
    };
    for (const char* text : fixtures) {
        for (auto keys : {KeyMatch::ExactThenIgnoreCase, KeyMatch::Exact}) {
            SCOPED_TRACE(std::string(text) + (keys == KeyMatch::Exact ? " exact" : " ignore-case"));
            Outcome expected = ThroughNlohmann<Character>(text, {keys});
            Outcome actual = ThroughOnDemand<Character>(text, {keys});
            EXPECT_EQ(actual.ok, expected.ok);
            EXPECT_EQ(actual.written, expected.written);
            EXPECT_EQ(actual.error, expected.error);
        }
    }
}

TEST(JsonOnDemandReaderTest, ReadsTopLevelAndWrappedArrays) {
    const std::string items = R"([{"id":1,"qty":5},{"id":2,"weight":1.25,"ignored":[1,2,3]}])";
    std::vector<Item> list;
    std::string error;
    ASSERT_TRUE(engine::json::ReadArrayOnDemand(items, list, {KeyMatch::Exact}, &error)) << error;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].qty, 5);
    // The second item has no "qty", so it keeps the record's default of 1, and its unknown
    // "ignored" array is skipped whole.
    EXPECT_EQ(list[1].qty, 1);
    EXPECT_FLOAT_EQ(list[1].weight, 1.25f);

    // Wraps the very same array text in an object, so the nested path has to produce the same list
    // as the root path.
    auto bag = engine::json::ParseOnDemand<json_fixture::Bag>(R"({"items":)" + items + "}", {KeyMatch::Exact});
    ASSERT_TRUE(bag);
    EXPECT_EQ(engine::json::Write(bag->items), engine::json::Write(list));
}

TEST(JsonOnDemandReaderTest, MixedMembersMatchTheNlohmannReader) {
    const std::string text =
        R"({"byLevel":{"10":"ten","-1":"m"},"byProf":{"Archer":1,"3":2},"grid":[[1],[2,3]],)"
        R"("flags":[true,false,true],"payload":{"b":[1,{"c":null}],"a":"x"},"owned":{"name":"o"},)"
        R"("ratio":1,"small":7,"when":"2025-01-02T03:04:05"})";
    auto expected = engine::json::Parse<json_fixture::Misc>(text);
    auto actual = engine::json::ParseOnDemand<json_fixture::Misc>(text);
    ASSERT_TRUE(expected);
    ASSERT_TRUE(actual);
    EXPECT_EQ(engine::json::Write(*actual), engine::json::Write(*expected));
    // Fahrenheit goes in through the property's setter: (212 - 32) * 5 / 9 = 100. The read-only
    // "label" is passed over without failing.
    auto temperature = engine::json::ParseOnDemand<json_fixture::Temperature>(R"({"label":"x","fahrenheit":212})");
    ASSERT_TRUE(temperature);
    EXPECT_DOUBLE_EQ(temperature->celsius, 100);
    // Scalars as raw JSON values too.
    for (const char* payload : {"1", "-2.5", "\"s\"", "true", "null", "[]"}) {
        auto misc = engine::json::ParseOnDemand<json_fixture::Misc>(std::string(R"({"payload":)") + payload + "}");
        ASSERT_TRUE(misc) << payload;
        // Comparing dumps checks the type as well as the value, for example that "1" stays an
        // integer and does not become 1.0.
        EXPECT_EQ(misc->payload.dump(), nlohmann::json::parse(payload).dump());
    }
}

TEST(JsonOnDemandReaderTest, BrokenDocumentsFailAsInvalid) {
    // Several texts begin with a complete, valid element and break only afterwards, so the reader
    // has to check the document through to its end. The last case is an ordinary literal because a
    // raw string would keep the backslash; it needs the real byte 0xFF, which cannot occur in
    // UTF-8.
    const char* cases[] = {
        "", R"([{"id":1}] x)", R"([{"id":1}]])", R"([{"id":1})", R"([{"id":tru}])", R"([{"id":1,"qty":12x}])",
        R"([{"id":"a\qb"}])", "[{\"id\":\"\xff\"}]",
    };
    for (const char* text : cases) {
        std::vector<Item> list;
        std::string error;
        EXPECT_FALSE(engine::json::ReadArrayOnDemand(text, list, {}, &error)) << text;
        EXPECT_NE(error.find("invalid JSON"), std::string::npos) << text << " -> " << error;
    }
}

// These texts are valid JSON, so the message has to name the type found instead of calling the
// text invalid. The mismatch is at the root, so no path stands in front of it.
TEST(JsonOnDemandReaderTest, ScalarRootIsAMismatch) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"5", "expected an array, found number 5"},
        {"null", "expected an array, found null"},
        {R"("x")", R"(expected an array, found string "x")"},
    };
    for (const auto& c : cases) {
        std::vector<Item> list;
        std::string error;
        EXPECT_FALSE(engine::json::ReadArrayOnDemand(c.text, list, {}, &error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
