/*
 * Formats numbers and prices as text, makes unique ids and squares off ragged rows. The formatting
 * works on decimal digits, not on binary fractions: a parser splits the text into sign, integer
 * and fraction digits, a rounding step carries through both digit strings, and the callers add
 * separators or a suffix. A zero integer part is held as an empty string throughout, so each
 * caller writes the "0" itself.
 */
#include "model/helper.h"

#include "engine/core/random.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {

struct DecimalText {
    bool negative = false;
    std::string integer;   // no leading zeros; empty for zero
    std::string fraction;  // as written
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A number as the decimal parser takes it: surrounding blanks, a leading sign, digits with ","
// group separators, and one "." before the decimals.
bool ParseDecimalText(std::string_view text, DecimalText& out) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    text = text.substr(begin, end - begin);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        out.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    size_t i = 0;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            // Leading zeros are dropped, so "007" gives "7" and "0" gives an empty string. The
            // length comparison with the largest value relies on this.
            if (!out.integer.empty() || c != '0') out.integer.push_back(c);
        } else if (c == ',' && anyDigit) {
            // Group sizes are not checked: after the first digit a comma may stand anywhere, so
            // "1,2,3" reads as 123.
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            out.fraction.push_back(text[i]);
            anyDigit = true;
        }
    }
    // Left-over characters or a text without digits fail; "5." and ".5" both pass, "." does not.
    if (i != text.size() || !anyDigit) return false;
    // The largest value the decimal type holds.
    static const std::string kMax = "79228162514264337593543950335";
    // Without leading zeros, text order equals numeric order once the lengths match. The fraction
    // plays no part in the limit.
    if (out.integer.size() > kMax.size() || (out.integer.size() == kMax.size() && out.integer > kMax)) return false;
    return true;
}

// Rounds to `decimals` places, halves away from zero, and drops trailing zeros of the fraction.
void RoundHalfAwayFromZero(DecimalText& number, size_t decimals) {
    if (number.fraction.size() > decimals) {
        bool roundUp = number.fraction[decimals] >= '5';
        number.fraction.resize(decimals);
        if (roundUp) {
            // Joining both parts lets a carry cross the point: 9.995 at two decimals turns "999"
            // into "000", then "1000", which splits into "10" and "00".
            std::string digits = number.integer + number.fraction;
            int k = static_cast<int>(digits.size()) - 1;
            while (k >= 0 && digits[k] == '9') digits[k--] = '0';
            if (k >= 0) {
                ++digits[k];
            } else {
                digits.insert(digits.begin(), '1');
            }
            number.integer = digits.substr(0, digits.size() - decimals);
            number.fraction = digits.substr(digits.size() - decimals);
            size_t firstNonZero = number.integer.find_first_not_of('0');
            number.integer = firstNonZero == std::string::npos ? "" : number.integer.substr(firstNonZero);
        }
    }
}

std::string GroupThousands(const std::string& integer) {
    std::string grouped;
    int count = 0;
    // Counting from the last digit puts the groups in the right place; "1234567" is built as
    // "765,432,1" and then reversed.
    for (auto it = integer.rbegin(); it != integer.rend(); ++it) {
        if (count > 0 && count % 3 == 0) grouped.push_back(',');
        grouped.push_back(*it);
        ++count;
    }
    std::reverse(grouped.begin(), grouped.end());
    return grouped;
}

}  // namespace

std::string Helper::NumberWithComma(std::string_view number) {
    DecimalText parsed;
    if (number.empty() || !ParseDecimalText(number, parsed)) return std::string(number);
    RoundHalfAwayFromZero(parsed, 2);
    while (!parsed.fraction.empty() && parsed.fraction.back() == '0') parsed.fraction.pop_back();
    // Judged after rounding, so "-0.001" comes out as "0" and not "-0".
    bool zero = parsed.integer.empty() && parsed.fraction.empty();
    std::string out = (parsed.negative && !zero) ? "-" : "";
    out += parsed.integer.empty() ? "0" : GroupThousands(parsed.integer);
    if (!parsed.fraction.empty()) out += "." + parsed.fraction;
    return out;
}

std::string Helper::FormatPrice(int price) {
    // Negative prices also end here: -5000 stays "-5000".
    if (price < 1000) return std::to_string(price);
    float thousands = static_cast<float>(price) / 1000.0f;
    if (std::fmod(thousands, 1.0f) == 0.0f) return std::to_string(static_cast<long long>(thousands)) + "K";
    // Two decimals of the value as the float reads (its shortest exact digits), halves rounded up:
    // 1005 shows 1.01K rather than the 1.00K of the binary value 1.00499999.
    char buffer[64];
    // Without a precision this writes the shortest digits that read back as the same float. The
    // fixed format keeps out an exponent, which the parser would reject.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, thousands, std::chars_format::fixed);
    DecimalText parsed;
    ParseDecimalText(std::string_view(buffer, result.ptr - buffer), parsed);
    RoundHalfAwayFromZero(parsed, 2);
    // A short fraction is padded, so 1500 shows "1.50K".
    parsed.fraction.resize(2, '0');
    return (parsed.integer.empty() ? "0" : parsed.integer) + "." + parsed.fraction + "K";
}

std::string Helper::GenerateUniqueId() { return engine::NewGuid(); }

std::vector<std::vector<int>> Helper::ConvertListTo2DArray(const std::vector<std::vector<int>>& rows) {
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    std::vector<std::vector<int>> grid(rows.size(), std::vector<int>(columns, 0));
    for (size_t r = 0; r < rows.size(); ++r) std::copy(rows[r].begin(), rows[r].end(), grid[r].begin());
    return grid;
}

}  // namespace game
