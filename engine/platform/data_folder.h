#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The app's persistent data folder: downloaded content, stored settings, development files.
// Files are addressed by plain names; the folder is created on the first write.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    // The process-wide folder. Until `SetCurrentPath` is called it is `DefaultPath()`.
    static DataFolder& Current();
    // Set once at start-up (`--data-dir`); tests point it at a scratch folder.
    static void SetCurrentPath(std::filesystem::path root);
    // `$XDG_DATA_HOME/game-client`, or `~/.local/share/game-client` when that is unset or relative.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& Root() const { return root_; }

    // None when the file is absent (silently) or unreadable (with a warning).
    std::optional<std::string> ReadText(std::string_view name) const;
    // Replaces the file as a whole: a reader sees the old content or the new, never a mix, and a
    // failed write leaves the old file in place. The bytes are written as given.
    bool WriteText(std::string_view name, std::string_view content);
    bool Exists(std::string_view name) const;
    // True when a file was removed; false when there was none or it could not be removed.
    bool Remove(std::string_view name);
    // The full path of a file; empty for a name that is not a plain file name.
    std::filesystem::path PathOf(std::string_view name) const;

    // A plain file name: not empty, no '/' or '\\' or NUL, not "." or "..".
    static bool IsValidName(std::string_view name);

    // Steps of the atomic write, for tests that make one of them fail.
    enum class WriteStep { CreateTemp, Write, Sync, Rename };
    static void FailWritesAtForTesting(std::optional<WriteStep> step);

private:
    bool CheckName(std::string_view name, const char* operation) const;
    bool EnsureRoot();

    std::filesystem::path root_;
};

}  // namespace engine
