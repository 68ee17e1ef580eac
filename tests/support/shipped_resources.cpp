#include "tests/support/shipped_resources.h"

#include "engine/platform/resources.h"

namespace testsupport {

std::filesystem::path ShippedResources() {
    return std::filesystem::path(TEST_SOURCE_DIR).parent_path() / "assets" / "Resources";
}

namespace {

// Set before main, so every test (and benchmark) reads the shipped resources unless it sets
// its own root.
const bool kShippedRootSet = [] {
    engine::Resources::SetRoot(ShippedResources());
    return true;
}();

}  // namespace
}  // namespace testsupport
