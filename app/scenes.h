#pragma once

namespace engine {
class Engine;
}

namespace game {

// Registers the game's scenes with `engine` and asks for the one the client starts in.
// With no scene registered the client runs an empty frame loop that still takes commands.
void RegisterScenes(engine::Engine& engine);

}  // namespace game
