#pragma once
#include <string>

namespace game {

// A text already in the language in use, composed by its caller from translated pieces and the
// variable parts (names, numbers) between them. The operations that translate what they show
// show it as it is: looking the whole up again would only list it as missing.
struct TranslatedText {
    std::string text;
};

}  // namespace game
