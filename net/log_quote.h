#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// Reply bodies and failure descriptions end up in error lines, and error lines are posted to
// the server: a body quoted there loses any password value and is cut to a bounded size.
inline constexpr std::size_t kLogQuoteLimit = 1024;

// Every "password" member value (key compared ignoring ASCII case), whatever its type, becomes
// "***". JSON text is redacted on its parsed keys, however they are escaped, and written again
// compactly when something was redacted (unchanged otherwise); text that is not valid JSON or
// is cut off, as error pages and partial bodies are, is redacted on the keys it spells out.
std::string RedactPasswords(std::string_view text);

// Redacted, then cut to `kLogQuoteLimit` bytes (never inside a UTF-8 sequence) with a note of
// the full length.
std::string QuoteForLog(std::string_view text);

}  // namespace game
