#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Resources shipped with the app, by path relative to the resources folder and without the
// file's extension ("Translations/pl").
class Resources {
public:
    // The text of the resource: "<path>.json", else "<path>.txt"; none when neither exists.
    static std::optional<std::string> LoadText(std::string_view path);
    // Whether a resource of any kind (any extension) exists at the path.
    static bool Exists(std::string_view path);

    // The program sets the resources folder at start; until then the root is empty and paths
    // are taken relative to the working directory.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Frees what no scene uses any more. The headless engine holds nothing loaded, so it only
    // counts the calls, for tests and frontends to see.
    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsCalls();
};

}  // namespace engine
