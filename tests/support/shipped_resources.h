#pragma once
// The game's resources as game-client reads them: the repository's assets/Resources folder.
// Every test program above the engine starts with it as the resources root, as the client does.
#include <filesystem>

namespace testsupport {

std::filesystem::path ShippedResources();

}  // namespace testsupport
