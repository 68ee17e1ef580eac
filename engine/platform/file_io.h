#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Whole-file read shared by the data folder and the resources. A missing file gives none with
// `error` = ENOENT, so callers can tell "absent" (normal) from "unreadable" (worth a warning).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, int& error);

// A regular file, or a link to one.
bool IsRegularFile(const std::filesystem::path& path);

}  // namespace engine
