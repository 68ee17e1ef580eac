#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The engine's stored settings: string and integer values by key, kept in "settings.json" in the
// data folder. Loaded on first use; every change is written through at once, so nothing set is
// lost when the app ends without a clean shutdown.
class Settings {
public:
    static constexpr const char* FileName = "settings.json";

    // The default when the key is absent or holds a value of the other kind.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Writes the values if a change is not on disk yet (an earlier write failed); true when the
    // file holds every change.
    static bool Save();

    // Forgets the loaded values and reads them from `folder` on next use (tests, and a reload).
    static void UseFolder(std::filesystem::path folder);
    // Forgets the loaded values and goes back to the current data folder.
    static void Reset();
};

}  // namespace engine
