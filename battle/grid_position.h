#pragma once

namespace game {

// Integer cell coordinates on a grid.
struct GridPosition {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridPosition&, const GridPosition&) = default;
};

}  // namespace game
