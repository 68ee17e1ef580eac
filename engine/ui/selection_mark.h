#pragma once
#include "engine/core/component.h"

namespace engine {

// Marks the check image of a selectable box (a row of a list of which one is chosen): while
// the marked object is shown, the control it lies in reads as selected. The engine draws
// nothing, so this marker is how a frontend tells the chosen row from the others when the
// game switches images rather than an engine Toggle.
class SelectionMark : public Component {};

}  // namespace engine
