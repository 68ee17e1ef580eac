/*
 * Turns a relative resource path without extension into files below one shared root. Loading tries
 * two extensions in turn, while the existence check scans the parent folder for a file with a
 * matching stem, so it can find a resource that loading cannot return, such as a .png. Both go
 * through the same path check first.
 */
#include "engine/platform/resources.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace engine {
namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root;
    return root;
}

// A resource path stays inside the resources folder: relative, with no ".." step.
std::optional<std::filesystem::path> Resolve(std::string_view path) {
    std::filesystem::path relative{std::string(path)};
    // An absolute path would replace the root when joined, and a NUL would cut the path short in
    // system calls. A path ending in '/' has no file name and is refused too.
    bool valid = !path.empty() && path.find('\0') == std::string_view::npos && relative.is_relative() &&
                 relative.has_filename();
    for (const auto& part : relative) {
        if (part == "..") valid = false;
    }
    if (!valid) {
        Log::Warning("Resources: refused the path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    return RootPath() / relative;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

namespace {

int& UnloadCalls() {
    static int calls = 0;
    return calls;
}

}  // namespace

void Resources::UnloadUnusedAssets() { ++UnloadCalls(); }

int Resources::UnloadUnusedAssetsCalls() { return UnloadCalls(); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto base = Resolve(path);
    if (!base) return std::nullopt;
    for (const char* extension : {".json", ".txt"}) {
        auto file = *base;
        // += adds the text without a separator and keeps dots in the name: "a.b" becomes
        // "a.b.json".
        file += extension;
        int error = 0;
        if (auto text = ReadWholeFile(file, error)) return text;
        if (error != ENOENT && error != ENOTDIR) {
            Log::Warning("Resources: cannot read " + file.string() + ": " + std::strerror(error));
        }
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    auto base = Resolve(path);
    if (!base) return false;
    auto leaf = base->filename();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(base->parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const auto& name = it->path().filename();
        // stem() drops only the last extension, so "pl.json" matches the leaf "pl" but
        // "pl.txt.bak" does not.
        if (name.has_extension() && name.stem() == leaf && IsRegularFile(it->path())) return true;
    }
    return false;
}

}  // namespace engine
