#pragma once
#include <functional>
#include <string>

namespace game {

// One choice of a toggle group made from data (a character in the list, say).
struct ToggleBoxEntity {
    std::string textUpper;
    std::string textBottom;
    std::function<void()> onSelect;
};

}  // namespace game
