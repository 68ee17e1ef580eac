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

TEST(ContentArrayScannerTest, FindsEachElementOfAnArray) {
    struct Row {
        const char* text;
        std::vector<std::string> elements;
        bool clean;
    };
    const Row rows[] = {
        {"[]", {}, true},
        {" \n[ \t]\r\n ", {}, true},
        {R"([{"a":"]}"}, {"b":[1,{"c":2}]}])", {R"({"a":"]}"})", R"({"b":[1,{"c":2}]})"}, true},
        {R"([{"q":"say \"}{\""},{"r":"ends in \\"}])", {R"({"q":"say \"}{\""})", R"({"r":"ends in \\"})"}, true},
        {R"([null, 12 ,"x,y", [1,2] ])", {"null", "12", R"("x,y")", "[1,2]"}, true},
        {R"([{"a":1},])", {R"({"a":1})"}, false},
        {R"([{"a":1} {"b":2}])", {R"({"a":1})"}, false},
        {R"([{"a":1}]])", {R"({"a":1})"}, false},
        {R"([{"a":1}] x)", {R"({"a":1})"}, false},
        {R"([{"a":"open}])", {}, false},
        {R"([{"a":1})", {R"({"a":1})"}, false},
        {R"({"a":1})", {}, false},
        {"", {}, false},
    };
    for (const Row& row : rows) {
        ContentArrayScanner scanner(row.text);
        std::vector<std::string> found;
        std::string_view element;
        while (scanner.Next(element)) found.emplace_back(element);
        EXPECT_EQ(found, row.elements) << row.text;
        EXPECT_EQ(scanner.clean(), row.clean) << row.text;
    }
}

class ContentFileReaderTest : public ::testing::Test {
protected:
    engine::testing::TestEngine engine;
};

// The whole text through the plain reader: the result or the report to expect.
template <class T>
bool PlainRead(const std::string& text, std::vector<T>& out, std::string& why) {
    return engine::json::ReadOnDemand(text, out, {engine::json::KeyMatch::Exact}, &why);
}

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
        testing::WriteDataFile("items.json", text);
        std::vector<std::shared_ptr<GameItem>> expected;
        std::string expectedWhy;
        const bool plainOk = PlainRead(text, expected, expectedWhy);
        std::vector<std::shared_ptr<GameItem>> read;
        try {
            ReadContentFile(path, read, {engine::json::KeyMatch::Exact});
            EXPECT_TRUE(plainOk) << text << ": read, but the plain reader says " << expectedWhy;
            EXPECT_EQ(engine::json::Write(read), engine::json::Write(expected)) << text;
        } catch (const ContentFileError& error) {
            EXPECT_FALSE(plainOk) << text << ": " << error.why();
            EXPECT_EQ(error.why(), expectedWhy) << text;
        }
    }
}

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
        EXPECT_EQ(error.file(), path.string());
        EXPECT_FALSE(error.why().empty());
    }
}

}  // namespace
}  // namespace game
