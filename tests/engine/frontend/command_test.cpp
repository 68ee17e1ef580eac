/*
 * Checks the text form of frontend commands in both directions: parsing a line into a command, and
 * printing a command so that it parses again. A parse yields either a command or an error text,
 * and the tables compare those texts word for word. Scripts are parsed as a whole, with line
 * numbers kept for messages, and a single bad line discards all of the script's commands. Numbers
 * must survive printing without losing a digit.
 */
#include "engine/frontend/command.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::frontend::Command;
using engine::frontend::ParseCommand;
using engine::frontend::ParseScript;
using Kind = Command::Kind;

// A line and the fields expected from it. Fields a command does not use are listed with their
// defaults, which are index 1, empty text and 0 seconds, so a value that strays into the wrong
// field is caught.
struct GoodLine {
    std::string line;
    Kind kind;
    std::string name;
    int index;
    std::string text;
    double seconds;
    bool all = false;
};

TEST(Command, ParsesEveryCommandOfTheFrontend) {
    // Spaces around a name are dropped and a [K] suffix is split off, so "HandleSelect[3]" becomes
    // the name HandleSelect with index 3. For type, only the single space after the name
    // separates; the rest is kept as written, so two spaces before "hello" leave one in the text.
    // A trailing carriage return is removed, which lets lines with Windows endings work.
    const std::vector<GoodLine> cases = {
        {"tap HandleLogin", Kind::Tap, "HandleLogin", 1, "", 0},
        {"  tap   HandleSelect[3]  ", Kind::Tap, "HandleSelect", 3, "", 0},
        {"tap rowA/HandleSelect", Kind::Tap, "rowA/HandleSelect", 1, "", 0},
        {"type loginInput bob", Kind::Type, "loginInput", 1, "bob", 0},
        {"type chatInput  hello there ", Kind::Type, "chatInput", 1, " hello there ", 0},
        {"type amountInput[2] 5\r", Kind::Type, "amountInput", 2, "5", 0},
        {"type loginInput", Kind::Type, "loginInput", 1, "", 0},  // clears the field
        {"wait 2.5", Kind::Wait, "", 1, "", 2.5},
        {"wait 0", Kind::Wait, "", 1, "", 0},
        {"expect-scene MainInterfaceScene", Kind::ExpectScene, "MainInterfaceScene", 1, "", 0},
        {"expect-text Welcome, bob", Kind::ExpectText, "", 1, "Welcome, bob", 0},
        {"expect-toast Not enough gold.", Kind::ExpectToast, "", 1, "Not enough gold.", 0},
        {"dump", Kind::Dump, "", 1, "", 0},
        {"dump --all", Kind::Dump, "", 1, "", 0, true},
        {"help", Kind::Help, "", 1, "", 0},
        {"quit", Kind::Quit, "", 1, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ParseCommand(c.line);
        // The error is asserted first, so that a failure shows the parser's reason instead of just
        // a missing command.
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        ASSERT_TRUE(parsed.command.has_value());
        EXPECT_EQ(parsed.command->kind, c.kind);
        EXPECT_EQ(parsed.command->name, c.name);
        EXPECT_EQ(parsed.command->index, c.index);
        EXPECT_EQ(parsed.command->text, c.text);
        EXPECT_EQ(parsed.command->seconds, c.seconds);
        EXPECT_EQ(parsed.command->all, c.all);
        // The echoed form of a command runs as the same command.
        auto again = ParseCommand(engine::frontend::ToString(*parsed.command));
        // Must be an assertion that stops the test, since the lines below dereference the
        // optional.
        ASSERT_TRUE(again.command.has_value()) << engine::frontend::ToString(*parsed.command);
        EXPECT_EQ(again.command->kind, c.kind);
        EXPECT_EQ(again.command->all, c.all);
    }
}

TEST(Command, TapWorldTakesTwoWorldCoordinates) {
    // Negative, fractional and exponent forms are all accepted: 1e1 reads as 10.
    const std::vector<std::tuple<std::string, double, double>> cases = {
        {"tap-world 4 7", 4, 7},
        {"  tap-world  -0.5   2.25 ", -0.5, 2.25},
        {"tap-world 1e1 0", 10, 0},
    };
    for (const auto& [line, x, y] : cases) {
        SCOPED_TRACE(line);
        auto parsed = ParseCommand(line);
        ASSERT_TRUE(parsed.command.has_value()) << parsed.error;
        EXPECT_EQ(parsed.command->kind, Kind::TapWorld);
        EXPECT_EQ(parsed.command->x, x);
        EXPECT_EQ(parsed.command->y, y);
        auto again = ParseCommand(engine::frontend::ToString(*parsed.command));
        ASSERT_TRUE(again.command.has_value()) << engine::frontend::ToString(*parsed.command);
        // Exact comparison is fine here, because printing has to give back the same double.
        EXPECT_EQ(again.command->x, x);
        EXPECT_EQ(again.command->y, y);
    }
}

TEST(Command, RejectsMalformedLinesWithAReason) {
    // Each message names what the command needs and, where a value was given, quotes it. Numbers
    // must be finite and used up to their last character, so "7x", "nan" and "inf" are refused,
    // and so is "1e999", which is too large for a double. An index of 0 gets its own message
    // because it is a number, only out of range.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"press HandleLogin", "unknown command \"press\""},
        {"tap", "tap needs a NAME"},
        {"tap Handle Login", "tap takes one NAME (names have no spaces)"},
        {"tap HandleSelect[0]", "K in NAME[K] counts from 1, got 0"},
        {"tap HandleSelect[x]", "K in NAME[K] must be a whole number from 1, got \"x\""},
        {"tap HandleSelect[]", "expected NAME or NAME[K], got \"HandleSelect[]\""},
        {"tap [2]", "expected NAME or NAME[K], got \"[2]\""},
        {"type", "type needs a NAME and a TEXT"},
        {"wait", "wait needs one number of seconds"},
        {"wait soon", "wait needs a number of seconds (0 or more), got \"soon\""},
        {"wait -1", "wait needs a number of seconds (0 or more), got \"-1\""},
        {"wait nan", "wait needs a number of seconds (0 or more), got \"nan\""},
        {"expect-text", "expect-text needs a TEXT"},
        {"expect-scene A B", "expect-scene takes one NAME (names have no spaces)"},
        {"quit now", "quit takes no argument"},
        {"dump everything", "dump takes nothing or --all"},
        {"tap-world", "tap-world needs two numbers X Y (world units)"},
        {"tap-world 4", "tap-world needs two numbers X Y (world units)"},
        {"tap-world 4 7 1", "tap-world needs two numbers X Y (world units)"},
        {"tap-world four 7", "tap-world needs two numbers X Y (world units), got \"four\""},
        {"tap-world 4 7x", "tap-world needs two numbers X Y (world units), got \"7x\""},
        {"tap-world 4 nan", "tap-world needs two numbers X Y (world units), got \"nan\""},
        {"tap-world inf 7", "tap-world needs two numbers X Y (world units), got \"inf\""},
        {"tap-world 1e999 7", "tap-world needs two numbers X Y (world units), got \"1e999\""},
        {"help me", "help takes no argument"},
    };
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line);
        auto parsed = ParseCommand(line);
        // A refused line yields no command at all, so a caller cannot run a half-parsed one by
        // mistake.
        EXPECT_FALSE(parsed.command.has_value());
        EXPECT_EQ(parsed.error, error);
    }
}

TEST(Command, ScriptSkipsBlanksAndCommentsAndNamesTheBadLine) {
    // Five lines, of which the comment and the blank one give no command. One line ends in a
    // carriage return, one is indented and the last has no newline.
    auto ok = ParseScript("# sign in\n\ntype loginInput bob\r\n  tap HandleLogin\nexpect-scene Main");
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    ASSERT_EQ(ok.commands.size(), 3u);
    EXPECT_EQ(ok.commands[0].text, "bob");
    EXPECT_EQ(ok.commands[1].line, 4);
    EXPECT_EQ(ok.commands[2].name, "Main");
    EXPECT_EQ(ok.commands[2].line, 5);

    auto bad = ParseScript("tap HandleLogin\n\nwait forever\n");
    EXPECT_EQ(bad.error, "line 3: wait needs a number of seconds (0 or more), got \"forever\"");
    EXPECT_TRUE(bad.commands.empty());
}

}  // namespace

namespace {

TEST(Command, PrintedNumbersReadBackExactly) {
    // The values are chosen to break printing with a fixed number of decimals: with six of them,
    // 0.0000001 would come out as 0.000000 and read back as 0.
    for (const char* line : {"wait 0.0000001", "wait 0.1234567891", "wait 86400.25", "tap-world 0.1234567 1e-9",
                             "tap-world 1234567.5 -0.000001"}) {
        SCOPED_TRACE(line);
        auto parsed = engine::frontend::ParseCommand(line);
        ASSERT_TRUE(parsed.command.has_value()) << parsed.error;
        auto again = engine::frontend::ParseCommand(engine::frontend::ToString(*parsed.command));
        ASSERT_TRUE(again.command.has_value()) << engine::frontend::ToString(*parsed.command);
        // All three numbers are compared for every line, so the ones a command does not use must
        // also come back unchanged.
        EXPECT_EQ(again.command->seconds, parsed.command->seconds);
        EXPECT_EQ(again.command->x, parsed.command->x);
        EXPECT_EQ(again.command->y, parsed.command->y);
    }
}

}  // namespace
