#pragma once
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace game {

// The small grid that shows which cells a spell reaches; keeps the pattern it was given.
class SpellGridPreviewWidget : public engine::Component {
public:
    std::vector<std::vector<int>> currentRange;

    void SetInfo(std::vector<std::vector<int>> range) { currentRange = std::move(range); }
};

}  // namespace game
