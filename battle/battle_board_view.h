#pragma once
#include "engine/ui/board_view.h"

#include <string>

namespace game {

class MainBattleManager;

// The battle as the terminal shows it: whose turn it is, the rows of the grid in play, one line
// per combatant, then the active battle bar and what waits for a target cell and, once the
// battle has stopped, "victory" or "defeat". Redrawn at the end of each frame while shown, and
// only set when it changed.
//
//   turn 1 @ Tester
//      0123456789
//    9 #...a....#
//    ...
//   @ Tester (4,3) HP 20/20 MP 5/5
//   a Slime (4,9) HP 10/10
//   bar 1: [0] life potion x3 (cooldown) | [1] light magic missile rune x2 (cancel) | [2] - ...
//   armed: light magic missile rune
class BattleBoardView : public engine::BoardView {
public:
    // The board of `battle` as it stands now.
    static std::string Compose(MainBattleManager& battle);
    void Refresh();

protected:
    void OnLateUpdate() override { Refresh(); }
};

}  // namespace game
