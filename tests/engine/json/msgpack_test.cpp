/*
 * Converts JSON values to MessagePack bytes and back, and checks what the decoder refuses. A
 * record passes through ToJson, ToMsgpack, FromMsgpack and Read, while hand-written byte strings
 * pin the exact encoding and the failures. The decoder reports failure by an empty result, with
 * optional outputs for the message and for excessive nesting.
 */
#include "engine/json/json.h"
#include "tests/engine/json/test_records.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonMsgpackTest, RecordRoundTripsThroughMessagePack) {
    json_fixture::Character c;
    c.id = "c1";
    c.prof = json_fixture::Prof::Archer;
    c.items = {{7, 2, 3, 0.5f}};
    auto json = engine::json::ToJson(c, engine::json::WriteMode::Names);
    auto bytes = engine::json::ToMsgpack(json);
    auto back = engine::json::FromMsgpack(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dump(), json.dump());  // keys keep their order
    json_fixture::Character read;
    ASSERT_TRUE(engine::json::Read(*back, read));
    EXPECT_EQ(read.prof, json_fixture::Prof::Archer);
    EXPECT_EQ(read.items.at(0).socketId, 3);
}

TEST(JsonMsgpackTest, KnownEncodingAndBrokenBytes) {
    // fixmap of one entry: fixstr "a" -> positive fixint 1.
    EXPECT_EQ(engine::json::ToMsgpack(engine::json::Json{{"a", 1}}),
              (std::vector<uint8_t>{0x81, 0xa1, 'a', 0x01}));
    std::string error;
    // The map header promises one entry and the key header one character, but the bytes stop
    // before that character.
    const std::vector<uint8_t> truncated{0x81, 0xa1};
    EXPECT_FALSE(engine::json::FromMsgpack(truncated, &error));
    EXPECT_FALSE(error.empty());
    // The first byte is already a complete value, the integer 1, so the leftover byte alone makes
    // the decode fail.
    const std::vector<uint8_t> trailing{0x01, 0x02};
    EXPECT_FALSE(engine::json::FromMsgpack(trailing, &error));
}

}  // namespace

namespace {

TEST(JsonMsgpackTest, NestingDeeperThanTheLimitIsRefusedAndSaidSo) {
    const size_t limit = engine::json::kMaxNesting;
    struct Case {
        size_t depth;
        bool decodes;
    } cases[] = {{limit, true}, {limit + 1, false}, {100'000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        // fixarrays of one element down to a nil.
        std::vector<uint8_t> bytes(c.depth, 0x91);
        bytes.push_back(0xC0);
        std::string error;
        bool tooDeep = false;
        EXPECT_EQ(engine::json::FromMsgpack(bytes, &error, &tooDeep).has_value(), c.decodes);
        EXPECT_EQ(tooDeep, !c.decodes);
    }
    // Starts as true so that the check below proves the decoder resets the flag on an ordinary
    // failure. Passing nullptr for the error shows that the two outputs work independently.
    bool tooDeep = true;
    const std::vector<uint8_t> truncated{0x81, 0xa1};
    EXPECT_FALSE(engine::json::FromMsgpack(truncated, nullptr, &tooDeep));
    EXPECT_FALSE(tooDeep);
}

}  // namespace
