#pragma once

namespace game {

// "ZanthLifeScene": the shared idle-life map. Its grid with the heart, three market stalls and the
// hunting board standing on their cells, the avatars' spawner, the camera that follows the own
// avatar, and the interface (the action button, the bottom bar's leave button, the hunting tasks
// panel). The map sets itself up when its manager starts.
void BuildZanthLifeScene();

}  // namespace game
