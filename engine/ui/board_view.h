#pragma once
#include "engine/ui/text.h"

namespace engine {

// A text drawn as a board of lines (a battle grid with its legend). The terminal prints it
// line by line after the elements, under "board NAME", and a change of it reprints the
// screen; being a Text, expect-text finds what it shows. A graphical frontend draws the game
// itself and ignores it. Whoever fills it refreshes it only while it is shown, so a board
// nobody looks at costs nothing.
class BoardView : public Text {
public:
    using Text::Text;
};

}  // namespace engine
