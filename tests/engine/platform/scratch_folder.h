#pragma once
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

// A fresh folder under the system's temp folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "platform-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Names of the entries directly inside, temp files included.
    std::set<std::string> Entries(const std::filesystem::path& sub = {}) const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_ / sub)) names.insert(e.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};
