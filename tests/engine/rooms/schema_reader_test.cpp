/*
 * Checks the byte-level encoding under the schema format: SchemaReader turns prefixed bytes into
 * numbers, strings, booleans and indices, and SchemaWriter produces bytes the reader must accept.
 * The reading tests use literal bytes, so they pin the format independently of the writer, while
 * the last test runs values through both. Calling AtEnd() after a read shows that exactly the
 * encoded bytes were consumed, which matters because values follow each other in a frame with
 * nothing between them.
 */
#include "engine/rooms/schema_reader.h"
#include "engine/rooms/schema_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

struct NumberCase {
    const char* name;
    Bytes bytes;
    double expected;
};

TEST(SchemaReaderTest, NumbersOfEveryPrefixAreLittleEndian) {
    // Prefixes are those of MessagePack, but the payload is little-endian where MessagePack itself
    // is big-endian: CD 34 12 is 0x1234. Fixints below zero are the byte minus 256, so E0 is 224 -
    // 256 = -32. The uint64 case is 2^32 + 1, which would lose its upper half in a 32-bit read.
    const NumberCase cases[] = {
        {"positive fixint", {0x05}, 5},
        {"largest fixint", {0x7F}, 127},
        {"negative fixint -1", {0xFF}, -1},
        {"negative fixint -32", {0xE0}, -32},
        {"uint8", {0xCC, 0xC8}, 200},
        {"uint16", {0xCD, 0x34, 0x12}, 0x1234},
        {"uint32", {0xCE, 0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {"uint64", {0xCF, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, 4294967297.0},
        {"int8", {0xD0, 0x80}, -128},
        {"int16", {0xD1, 0x00, 0x80}, -32768},
        {"int32", {0xD2, 0xFE, 0xFF, 0xFF, 0xFF}, -2},
        {"int64", {0xD3, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, -4294967296.0},
        {"float32", {0xCA, 0x00, 0x00, 0xC0, 0x3F}, 1.5},
        {"float64", {0xCB, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}, 0.1},
    };
    for (const auto& c : cases) {
        SchemaReader r(c.bytes);
        EXPECT_EQ(r.Number(), c.expected) << c.name;
        EXPECT_TRUE(r.AtEnd()) << c.name;
    }
}

struct StringCase {
    const char* name;
    Bytes bytes;
    std::string expected;
};

TEST(SchemaReaderTest, StringsOfEveryLengthPrefix) {
    // Lengths count bytes, not characters: the last case is one character in two bytes. Read as
    // big-endian, the str16 length 02 00 would be 512 and run past the end.
    const StringCase cases[] = {
        {"empty fixstr", {0xA0}, ""},
        {"fixstr", {0xA3, 'a', 'b', 'c'}, "abc"},
        {"str8", {0xD9, 0x02, 'h', 'i'}, "hi"},
        {"str16 little-endian length", {0xDA, 0x02, 0x00, 'h', 'i'}, "hi"},
        {"str32 little-endian length", {0xDB, 0x02, 0x00, 0x00, 0x00, 'h', 'i'}, "hi"},
        {"UTF-8 kept as bytes", {0xA2, 0xC3, 0xB3}, "\xC3\xB3"},
    };
    for (const auto& c : cases) {
        SchemaReader r(c.bytes);
        EXPECT_EQ(r.String(), c.expected) << c.name;
        EXPECT_TRUE(r.AtEnd()) << c.name;
    }
}

TEST(SchemaReaderTest, BooleanIsTrueForAnyNonZeroByte) {
    const Bytes bytes = {0x00, 0x01, 0x02};
    SchemaReader r(bytes);
    EXPECT_FALSE(r.Boolean());
    EXPECT_TRUE(r.Boolean());
    EXPECT_TRUE(r.Boolean());
}

struct BadCase {
    const char* name;
    Bytes bytes;
    // Selects the reader method under test, since the same bytes can be valid for one and
    // malformed for another: 0xFF is -1 to Number() but no valid Index().
    enum { Number, String, Index } read;
};

TEST(SchemaReaderTest, MalformedInputThrowsInsteadOfReadingPastTheEnd) {
    // The str32 case claims 0x7FFFFFFF bytes with one left, so the length has to be checked
    // against the remaining input before it is used. The fractional index is the float32 1.5.
    const BadCase cases[] = {
        {"empty", {}, BadCase::Number},
        {"uint16 cut short", {0xCD, 0x01}, BadCase::Number},
        {"float64 cut short", {0xCB, 0x00, 0x00}, BadCase::Number},
        {"reserved prefix", {0xC1}, BadCase::Number},
        {"string prefix as number", {0xA1, 'x'}, BadCase::Number},
        {"fixstr cut short", {0xA5, 'a', 'b'}, BadCase::String},
        {"str32 length beyond the frame", {0xDB, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, BadCase::String},
        {"number prefix as string", {0x05, 'a'}, BadCase::String},
        {"negative index", {0xFF}, BadCase::Index},
        {"fractional index", {0xCA, 0x00, 0x00, 0xC0, 0x3F}, BadCase::Index},
    };
    for (const auto& c : cases) {
        SchemaReader r(c.bytes);
        switch (c.read) {
            case BadCase::Number: EXPECT_THROW(r.Number(), SchemaDecodeError) << c.name; break;
            case BadCase::String: EXPECT_THROW(r.String(), SchemaDecodeError) << c.name; break;
            case BadCase::Index: EXPECT_THROW(r.Index(), SchemaDecodeError) << c.name; break;
        }
    }
}

TEST(SchemaWriterTest, WritesTheShortestFormTheReaderReadsBack) {
    struct Case {
        double value;
        size_t size;
    };
    // Sizes are one prefix byte plus the payload, with values on either side of the limits: 127
    // fits in the prefix itself, 128 needs one more byte, and 65536 needs four. Fractions take the
    // nine-byte float64 form, even 0.5, which a float32 would hold exactly.
    const Case cases[] = {{0, 1},       {127, 1},         {128, 2},          {65535, 3},       {65536, 5},
                          {4294967296.0, 9}, {-1, 1},     {-32, 1},          {-33, 2},         {-129, 3},
                          {-32769, 5},  {-4294967296.0, 9}, {0.5, 9},        {-1234.25, 9}};
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        // The writer appends to the vector it is given, so the temporary can go away while the
        // bytes remain.
        SchemaWriter(bytes).Number(c.value);
        EXPECT_EQ(bytes.size(), c.size) << c.value;
        SchemaReader r(bytes);
        EXPECT_EQ(r.Number(), c.value);
        EXPECT_TRUE(r.AtEnd());
    }
    // 31 is the longest fixstr, 255 the longest str8, and 65536 the first length that needs str32.
    // Only the round trip is checked here, not the encoded size.
    for (size_t length : {0u, 31u, 32u, 255u, 256u, 65536u}) {
        std::vector<uint8_t> bytes;
        const std::string text(length, 'x');
        SchemaWriter(bytes).String(text);
        SchemaReader r(bytes);
        EXPECT_EQ(r.String(), text) << length;
        EXPECT_TRUE(r.AtEnd()) << length;
    }
}

}  // namespace
}  // namespace engine
