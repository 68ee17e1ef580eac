/*
 * Feeds tables of UTF-8 strings, broken sequences among them, to the three free functions that
 * measure, search and trim login input; no engine, server or shared state is involved, so each row
 * stands alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/account_input_rules.h"

namespace {

using game::ContainsWhitespace;
using game::TrimTrailingWhitespace;
using game::Utf16Length;

TEST(LoginInputRules, LengthCountsUtf16CodeUnits) {
    struct Case {
        const char* text;
        size_t units;
    };
    // A hex escape swallows all hex digits after it, so literals are split where a letter such as
    // c or a follows. Broken input is counted byte by byte: E2 82 without its third byte gives 2,
    // and the letter after it makes 3.
    const Case cases[] = {
        {"", 0},
        {"abcd", 4},
        {"\xC5\x82\xC3\xB3\xC5\xBA", 3},        // three two-byte letters
        {"\xE2\x82\xAC", 1},                    // a three-byte sign
        {"\xF0\x9F\x98\x80", 2},                // outside the basic plane: a surrogate pair
        {"ab\xF0\x9F\x98\x80" "cd", 6},
        {"\xFF" "abc", 4},                      // a stray byte counts once
        {"\xC5", 1},                            // a sequence cut short
        {"\xE2\x82" "a", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

TEST(LoginInputRules, WhitespaceOfEveryKind) {
    const char* withWhitespace[] = {
        " abcd", "ab cd", "abcd ", "ab\tcd", "ab\ncd", "ab\rcd", "ab\vcd", "ab\fcd",
        "ab\xC2\x85" "cd",      // next line
        "ab\xC2\xA0" "cd",      // no-break space
        "ab\xE2\x80\x83" "cd",  // em space
        "ab\xE2\x80\xA8" "cd",  // line separator
        "ab\xE3\x80\x80" "cd",  // ideographic space
    };
    for (const char* text : withWhitespace) EXPECT_TRUE(ContainsWhitespace(text)) << text;
    const char* without[] = {"abcd", "", "ab_cd", "ab\xE2\x80\x8B" "cd" /* zero-width space is no whitespace */,
                             "\xC5\x82\xC3\xB3"};
    for (const char* text : without) EXPECT_FALSE(ContainsWhitespace(text)) << text;
}

TEST(LoginInputRules, TrimsOnlyTrailingWhitespace) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Whitespace goes as whole characters, so both bytes of C2 A0 are dropped, while a stray FF at
    // the end is no whitespace and stops the trim.
    const Case cases[] = {
        {"abcd  ", "abcd"},
        {" abcd", " abcd"},
        {" ab cd \t\n", " ab cd"},
        {"abcd\xC2\xA0", "abcd"},
        {"   ", ""},
        {"\xC5\x82\xC3\xB3 ", "\xC5\x82\xC3\xB3"},
        {"abcd\xFF", "abcd\xFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimTrailingWhitespace(c.in), c.out) << c.in;
}

}  // namespace
