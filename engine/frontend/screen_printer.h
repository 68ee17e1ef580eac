#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine::frontend {

// What the terminal shows of the headless screen: what a player sees, not only the controls.
// Each time it changes, one block:
//
//   == SCENE                         the active scene ("(no scene)" before the first)
//   toast KIND: TEXT                 each toast posted since the last block
//   then what is shown and under no blocker, in draw order (see UiDriver::ShownElements):
//   overlay NAME "MESSAGE"           the blocking overlay on top (loader, pane) and its message
//   popup NAME "MESSAGE"             a shown popup and its message (a confirm dialog's question)
//   button NAME "LABEL" ["TEXT"...]  an element; NAME[K] when earlier shown objects bear the same
//   input NAME "SHOWN TEXT"          name (tap NAME[K]); further quoted texts are the other texts
//   toggle NAME "LABEL" on|off       of its subtree (a row's second line); " selected" marks an
//   slider NAME "VALUE"              element whose selection mark is shown, " (disabled)" an
//                                    inert one
//   text NAME "TEXT"                 any other shown text (a title, gold on a bar, a notice)
//   then each shown board (BoardView) under no blocker, in draw order:
//   board NAME                       followed by the board's lines as they stand
//
// The screen counts as changed when the scene, any of those lines or the toasts changed. A
// line that changes again within 1.5 s of engine time of its last change is ticking (a
// countdown): while it ticks, a change of its digits alone is no change, so a timer does not
// reprint the screen every second; the next block shows its current value. A board never
// ticks: any change of it reprints the screen. Line breaks in texts are printed as "\n".
class ScreenPrinter {
public:
    ScreenPrinter(Engine& engine, std::ostream& out);

    // The block when the screen changed since the last one (and takes it as shown), else empty.
    std::string TakeChanges();
    // Prints TakeChanges() to the stream; returns whether there was a block.
    bool PrintIfChanged();

private:
    static constexpr double kTickingSeconds = 1.5;
    // A line is known by its object and its place among that object's lines.
    using LineKey = std::pair<const GameObject*, int>;
    struct Line {
        LineKey key;
        std::string text;
    };
    struct Seen {
        std::string text;
        double changedAt = -1e300;  // never changed while shown
        bool ticking = false;
    };

    Engine& engine_;
    std::ostream& out_;
    uint64_t toastCursor_;
    std::map<LineKey, Seen> seen_;  // the lines of the last look
    std::string lastHeading_;       // of the last printed block
    std::vector<Line> lastLines_;
    bool printedOnce_ = false;
};

}  // namespace engine::frontend
