#pragma once
#include <string>
#include <string_view>

namespace game {

// Players' own texts (names, lines, monster names of an invite) go into rich-text labels; each
// `<` is written so the label shows it as a character, so no player can colour, resize or fake
// a system line. A text without `<` is unchanged.
inline std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

}  // namespace game
