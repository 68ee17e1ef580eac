#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/engine.h"

namespace engine::frontend {

// What the terminal shows of the headless screen. Each time it changes, one block:
//
//   == SCENE                                 the active scene ("(no scene)" before the first)
//   toast KIND: TEXT                         each toast posted since the last block
//   button NAME "LABEL"                      every shown element under no blocker, in draw order;
//   input NAME "SHOWN TEXT"                  NAME is the object's name, or NAME[K] when earlier
//   toggle NAME "LABEL" on|off               shown objects bear the same name (tap NAME[K]);
//   slider NAME "VALUE"                      " (disabled)" ends the line of an inert element
//
// The screen counts as changed when the scene, the list of elements (names, labels, states)
// or the toasts changed. Line breaks in labels are printed as "\n".
class ScreenPrinter {
public:
    ScreenPrinter(Engine& engine, std::ostream& out);

    // Prints a block when the screen changed since the last one; returns whether it did.
    bool PrintIfChanged();

private:
    Engine& engine_;
    std::ostream& out_;
    uint64_t toastCursor_;
    std::string lastSignature_;
    bool printedOnce_ = false;
};

}  // namespace engine::frontend
