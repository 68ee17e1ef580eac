#include "net/log_quote.h"

#include <gtest/gtest.h>

namespace {

TEST(LogQuote, PasswordValuesAreRedacted) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {R"({"login":"a","password":"s3cr\"et","x":1})", R"({"login":"a","password":"***","x":1})"},
        {R"({"Password" : 1234 })", R"({"Password":"***"})"},
        {R"({"pass\u0077ord":"hunter22"})", R"({"password":"***"})"},
        {R"({"x":[{"PASS\u0057ORD":{"a":["hunter22"]}}]})", R"({"x":[{"PASSWORD":"***"}]})"},
        {R"({"password": ["a", "hunter22"]})", R"({"password":"***"})"},
        {R"({"login":"a"} )", R"({"login":"a"} )"},
        // Cut off, so redacted on the text: a list or object value goes whole.
        {R"({"password": ["a", "hunter22"], "x": {)", R"({"password": "***", "x": {)"},
        {R"({"password": {"p": "hunter22", "q": 1}, "x)", R"({"password": "***", "x)"},
        {R"([{"password":"a"},{"PASSWORD":"b"}])", R"([{"password":"***"},{"PASSWORD":"***"}])"},
        {R"({"note":"my \"password\": x","a":"password"})", R"({"note":"my \"password\": x","a":"password"})"},
        {R"({"oldPassword":"keep"})", R"({"oldPassword":"keep"})"},
        {R"({"password":"cut off)", R"({"password":"***")"},
        {"<html>password</html>", "<html>password</html>"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::RedactPasswords(c.in), c.out) << c.in;
}

TEST(LogQuote, LongTextIsCutOnACharacterBoundary) {
    EXPECT_EQ(game::QuoteForLog(std::string(1024, 'x')), std::string(1024, 'x'));
    EXPECT_EQ(game::QuoteForLog(std::string(2000, 'x')), std::string(1024, 'x') + "... (2000 bytes)");
    // A two-byte letter straddling the limit is left out whole.
    std::string straddling = std::string(1023, 'a') + "\xC5\xBC" + std::string(10, 'b');
    EXPECT_EQ(game::QuoteForLog(straddling), std::string(1023, 'a') + "... (1035 bytes)");
    // Redaction happens before the cut, so a password near the limit cannot leak in part.
    std::string late = std::string(1010, ' ') + R"({"password":"abcdefghijklmnop"})";
    EXPECT_EQ(game::QuoteForLog(late).find("abc"), std::string::npos);
}

}  // namespace
