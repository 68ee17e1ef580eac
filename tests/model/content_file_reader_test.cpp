// The content file reader reads an array element by element; whatever it accepts, and whatever
// it reports, must be what the plain On-Demand reader gives for the whole text.
#include "content_test_support.h"

#include "engine/json/json.h"
#include "engine/testing/test_engine.h"
#include "model/content_file_reader.h"
#include "model/game_item.h"
#include "model/item_server_price.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Each row gives a text, the elements Next should return and what clean() should say once Next has
// returned false. Elements come back as raw slices without the whitespace around them, and those
// found before a fault are still returned.
TEST(ContentArrayScannerTest, FindsEachElementOfAnArray) {
    struct Row {
        const char* text;
        std::vector<std::string> elements;
        // Covers only the shape of the outer array: its brackets, its separators and what follows
        // its end. A row can be clean although an element in it is not valid JSON.
        bool clean;
    };
    // The fourth row tells two backslash cases apart. In "say \"}{\"" the escaped quotes do not
    // end the string, so }{ stays text, while in "ends in \\" the backslashes pair up and the
    // quote after them does close it.
    const Row rows[] = {
        {"[]", {}, true},
        {" \n[ \t]\r\n ", {}, true},
        {R"([{"a":"]}"}, {"b":[1,{"c":2}]}])", {R"({"a":"]}"})", R"({"b":[1,{"c":2}]})"}, true},
        {R"([{"q":"say \"}{\""},{"r":"ends in \\"}])", {R"({"q":"say \"}{\""})", R"({"r":"ends in \\"})"}, true},
        {R"([null, 12 ,"x,y", [1,2] ])", {"null", "12", R"("x,y")", "[1,2]"}, true},
        {R"([{"a":1},])", {R"({"a":1})"}, false},
        {R"([{"a":1} {"b":2}])", {R"({"a":1} {"b":2})"}, true},  // the parse of the element rejects it
        {R"([{"a":1}]])", {R"({"a":1})"}, false},
        {R"([{"a":1}] x)", {R"({"a":1})"}, false},
        {R"([{"a":"open}])", {}, false},
        {R"([{"a":1})", {}, false},
        {R"([{"a":1}})", {}, false},
        {R"([,{"a":1}])", {}, false},
        {R"({"a":1})", {}, false},
        {"", {}, false},
    };
    for (const Row& row : rows) {
        ContentArrayScanner scanner(row.text);
        std::vector<std::string> found;
        std::string_view element;
        while (scanner.Next(element)) found.emplace_back(element);
        EXPECT_EQ(found, row.elements) << row.text;
        // Checked after the loop because many faults show only at the end: in [{"a":1}]] the one
        // element is returned before the extra bracket is met.
        EXPECT_EQ(scanner.clean(), row.clean) << row.text;
    }
}

// State for open strings, escapes and depth has to carry over from block to block. The third
// element holds 130 backslashes, a run longer than two blocks; they pair up into 65 escaped
// backslashes, so the quote after them closes the string.
TEST(ContentArrayScannerTest, QuotesEscapesAndBracketsAreFollowedAcrossBlocks) {
    // The scanner works 64 bytes at a time: shifting the same elements through every offset
    // puts each quote, backslash run and bracket on both sides of a block's edge.
    const std::vector<std::string> elements = {
        R"({"name":"x\"]}\\","list":[1,[2,"]"]]})",
        R"("s,\\\"t")",
        "\"" + std::string(130, '\\') + "\"",
        "[[[]],{}]",
        "-12.5e3",
    };
    // 140 shifts are more than two blocks of 64, so each element starts at every position within a
    // block.
    for (size_t shift = 0; shift < 140; ++shift) {
        std::string text = "[" + std::string(shift, ' ');
        // The space before the comma and the newline after it must not end up in the elements.
        for (size_t i = 0; i < elements.size(); ++i) text += (i ? " ,\n" : "") + elements[i];
        text += "]";
        ContentArrayScanner scanner(text);
        std::vector<std::string> found;
        std::string_view element;
        while (scanner.Next(element)) found.emplace_back(element);
        EXPECT_EQ(found, elements) << shift;
        EXPECT_TRUE(scanner.clean()) << shift;
    }
}

class ContentFileReaderTest : public ::testing::Test {
protected:
    engine::testing::TestEngine engine;
};

// The whole text through the plain reader: the result or the report to expect.
template <class T>
bool PlainRead(const std::string& text, std::vector<T>& out, std::string& why) {
    // Exact key matching is also what the ReadContentFile calls below ask for. With another mode
    // the two readers could differ for reasons that have nothing to do with splitting the text.
    return engine::json::ReadOnDemand(text, out, {engine::json::KeyMatch::Exact}, &why);
}

// The plain reader supplies the expectation for each text, so a new case needs only a new line in
// the table. If it accepts the text, the records must be equal; if it refuses, the reasons must be
// the same string.
TEST_F(ContentFileReaderTest, ReadsWhatThePlainReaderReadsAndReportsWhatItReports) {
    const char* texts[] = {
        "[]",
        " [\n] \n",
        R"([{"id": 1, "name": "a]b{c", "attacks": ["x", "y"], "vocation": [1, 2]}, {"id": 2, "name": "q\"}{\""}])",
        R"([ {"id": 3, "name": "tail\\"} , {"id": 4, "name": "\u0041\u00e9"} ])",
        R"([{"id": 1, "unknown": {"deep": [1, [2, {"x": "]"}]]}, "name": "kept"}])",
        R"([{"id": 1}, ])",
        R"([{"id": 1} {"id": 2}])",
        R"([{"id": 1})",
        R"([{"id": 1}]])",
        R"([{"id": 1}] [])",
        R"([{"id": 1, "name": "open}])",
        R"([{"id": 1, "name": 5}])",
        R"([{"id": 1}, 7])",
        R"([{"id": 1}, [2]])",
        R"({"id": 1})",
        "[{\"id\": 1, \"name\": \"bad \x01 byte\"}]",
        "[{\"id\": 1, \"name\": \"bad \xff utf8\"}]",
        "x",
    };
    const auto path = engine::DataFolder::Current().PathOf("items.json");
    for (const char* text : texts) {
        // Each pass writes the same file name, which is why the path can be worked out once before
        // the loop.
        testing::WriteDataFile("items.json", text);
        std::vector<std::shared_ptr<GameItem>> expected;
        std::string expectedWhy;
        const bool plainOk = PlainRead(text, expected, expectedWhy);
        std::vector<std::shared_ptr<GameItem>> read;
        try {
            ReadContentFile(path, read, {engine::json::KeyMatch::Exact});
            EXPECT_TRUE(plainOk) << text << ": read, but the plain reader says " << expectedWhy;
            // The vectors hold shared pointers, so comparing them directly would compare
            // addresses. Writing both out as JSON compares what the records contain.
            EXPECT_EQ(engine::json::Write(read), engine::json::Write(expected)) << text;
        } catch (const ContentFileError& error) {
            EXPECT_FALSE(plainOk) << text << ": " << error.why();
            // The plain reader never sees a path, so why() must give the bare reason without the
            // file name.
            EXPECT_EQ(error.why(), expectedWhy) << text;
        }
    }
}

TEST_F(ContentFileReaderTest, AFileOfManyBatchesReadsAndFailsAsOneText) {
    // Well over one batch of elements, with separators inside strings here and there.
    std::string text = "[\n";
    for (int i = 0; i < 3000; ++i) {
        text += (i ? ",\n" : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "name": "item, [)" +
                std::to_string(i) + R"(] \"q\"", "vocation": [1, 2]})";
    }
    text += "\n]\n";
    // Keeps the test meaningful if the batch size is raised: the text must span more than two
    // batches, or nothing would be joined.
    ASSERT_GT(text.size(), 2 * detail::kContentBatchBytes);
    const auto path = engine::DataFolder::Current().PathOf("items.json");
    testing::WriteDataFile("items.json", text);
    std::vector<std::shared_ptr<GameItem>> read, expected;
    std::string why;
    ASSERT_TRUE(PlainRead(text, expected, why)) << why;
    ReadContentFile(path, read, {engine::json::KeyMatch::Exact});
    ASSERT_EQ(read.size(), 3000u);
    // The last record shows that text late in the file is unescaped properly: \"q\" in the JSON
    // becomes "q" with plain quotes, and the comma and bracket in the name split nothing.
    EXPECT_EQ(read[2999]->name, "item, [2999] \"q\"");
    EXPECT_EQ(engine::json::Write(read), engine::json::Write(expected));

    // A fault in a late batch is reported as the plain reader reports it for the whole text.
    for (const char* fault : {R"("id": "late")", R"("id": 2 "x": 1)"}) {
        // Every fault starts from a copy of the intact text, so each broken file has just one. The
        // first fault is a wrong type, the second a missing comma between two keys.
        std::string broken = text;
        const std::string target = R"("id": 2500)";
        broken.replace(broken.find(target), target.size(), fault);
        testing::WriteDataFile("items.json", broken);
        // Makes sure that the plain reader refuses the text, and leaves its report in why for the
        // comparison below.
        ASSERT_FALSE(PlainRead(broken, expected, why));
        try {
            ReadContentFile(path, read, {engine::json::KeyMatch::Exact});
            // Without this line a read that wrongly succeeds would skip the catch block and the
            // test would pass.
            ADD_FAILURE() << fault << ": no error";
        } catch (const ContentFileError& error) {
            EXPECT_EQ(error.why(), why) << fault;
        }
    }
}

// The null still takes a place in the list: two entries in the file give two records, the second
// as its type's defaults leave it.
TEST_F(ContentFileReaderTest, NullEntriesOfValueRecordsKeepTheirDefaults) {
    testing::WriteDataFile("server-item-prices.json", R"([{"itemName": "Stone", "gold": 3}, null])");
    std::vector<ItemServerPrice> prices;
    ReadContentFile(engine::DataFolder::Current().PathOf("server-item-prices.json"), prices, {engine::json::KeyMatch::Exact});
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[0].gold, 3);
    EXPECT_EQ(prices[1].itemName, "");
}

TEST_F(ContentFileReaderTest, AFileThatCannotBeOpenedSaysSo) {
    std::vector<ItemServerPrice> prices;
    const auto path = engine::DataFolder::Current().PathOf("absent.json");
    try {
        ReadContentFile(path, prices, {engine::json::KeyMatch::Exact});
        ADD_FAILURE() << "no error";
    } catch (const ContentFileError& error) {
        // The error carries the full path apart from the reason, so a caller can name the file
        // itself.
        EXPECT_EQ(error.file(), path.string());
        EXPECT_FALSE(error.why().empty());
    }
}

}  // namespace
}  // namespace game
