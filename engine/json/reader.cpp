/*
 * Builds a DOM from JSON text and words the failures that the reader templates record in a
 * ReadContext while converting values.
 */
#include "engine/json/reader.h"

#include "engine/json/detail/dom_builder.h"

#include <charconv>

namespace engine::json {
namespace detail {

std::string ReadContext::Describe() const {
    std::string where;
    // Segments are held innermost first, since FailInside runs as a failed read unwinds, so the
    // walk goes backwards: "qty", "[2]", "items" gives "items[2].qty", with no dot before an
    // index.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (!where.empty() && !it->empty() && it->front() != '[') where += '.';
        where += *it;
    }
    return where.empty() ? why : where + ": " + why;
}

std::string IndexSegment(size_t index) { return "[" + std::to_string(index) + "]"; }

std::string Excerpt(std::string_view text) {
    constexpr size_t kLimit = 40;
    std::string out = "\"";
    if (text.size() <= kLimit) {
        out += text;
    } else {
        out += text.substr(0, kLimit);
        out += "...";
    }
    out += '"';
    return out;
}

std::string NumberText(double value) {
    char buffer[32];
    // Without a format argument, to_chars gives the shortest text that reads back as the same
    // double, which fits in 32 bytes.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "?";
    return std::string(buffer, end);
}

bool DateTimeFromText(std::string_view text, DateTime& out, ReadContext& ctx) {
    auto value = DateTime::Parse(text);
    if (!value) return ctx.Fail(Excerpt(text) + " is not an ISO 8601 date-time");
    out = *value;
    return true;
}

// Always returns false, so Read can end with `|| Report(...)` and build the message on failure
// only.
bool Report(const ReadContext& ctx, std::string* error) {
    if (error != nullptr) *error = ctx.Describe();
    return false;
}

}  // namespace detail

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    detail::DomBuilder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        if (error != nullptr) *error = builder.Error();
        return std::nullopt;
    }
    return std::move(builder.Result());
}

}  // namespace engine::json
