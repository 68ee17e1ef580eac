#pragma once

namespace game {

// Installs the character's feedback of the whole interface (the shell's, with the main
// interface's bars) for the rest of the run. Calling it again changes nothing.
void InstallInterfaceFeedback();

}  // namespace game
