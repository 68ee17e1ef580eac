#pragma once

namespace game {

// The first scene of the app: the start-up object, the managers that live for the whole run,
// the loader view, notifications with the no-connection pane's buttons, and the popups.
void BuildLoaderScene();

}  // namespace game
