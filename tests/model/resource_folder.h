#pragma once
#include "engine/platform/resources.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace game::testing {

// A temporary resources folder holding empty files at the given relative paths; the engine's
// resources root points at it while it lives.
class ResourceFolder {
public:
    explicit ResourceFolder(std::initializer_list<const char*> files)
        : previous_(engine::Resources::Root()),
          root_(std::filesystem::temp_directory_path() /
                ("model-resources-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)))) {
        for (const char* file : files) {
            std::filesystem::path path = root_ / file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path).put('x');
        }
        engine::Resources::SetRoot(root_);
    }
    ~ResourceFolder() {
        engine::Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

}  // namespace game::testing
