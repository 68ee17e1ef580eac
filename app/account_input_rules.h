#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// Text rules of the account and character screens. Lengths are counted as the server counts
// them, in UTF-16 code units, so a login the client accepts is one the server accepts; text is
// UTF-8, and a byte that starts no valid sequence counts as one unit.
std::size_t Utf16Length(std::string_view text);

// The whitespace of the regular expression "\s" on the server's side: the ASCII controls tab to
// carriage return, the space, U+0085, and the Unicode space, line and paragraph separators.
bool IsWhitespace(char32_t codePoint);
bool ContainsWhitespace(std::string_view text);
// `text` without the whitespace at its end; leading whitespace stays.
std::string TrimTrailingWhitespace(std::string_view text);

}  // namespace game
