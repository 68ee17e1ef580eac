/*
 * Reads, replaces, checks and deletes files directly inside one root folder. Each operation that
 * takes a file name checks it first, so a refused name never reaches the file system. Writing
 * fills, syncs and closes a temp file before a rename puts it in the target's place, and the root
 * folder is synced last. One shared folder object is made on first use or swapped by a setter, and
 * one shared optional step lets tests make a chosen stage of writing fail.
 */
#include "engine/platform/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace engine {
namespace {

// Empty means that no step fails. A step set here stays in force for every later write, in any
// folder, until the setter is called with an empty value.
std::optional<DataFolder::WriteStep>& InjectedFault() {
    static std::optional<DataFolder::WriteStep> step;
    return step;
}

std::unique_ptr<DataFolder>& CurrentFolder() {
    static std::unique_ptr<DataFolder> folder;
    return folder;
}

// Fails the step when a test asked for it, with an errno the warning can show.
bool Faulted(DataFolder::WriteStep step) {
    if (InjectedFault() == step) {
        errno = EIO;
        return true;
    }
    return false;
}

std::string ErrnoText(int error) { return std::strerror(error); }

std::filesystem::path HomeDirectory() {
    // An empty HOME is passed over like a missing one; otherwise the path built from it would be
    // relative.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return ".";
}

// A single write may take only part of the data: if the first of 10000 bytes takes 4096, the next
// call starts at offset 4096 with 5904 left. On failure errno is left for the caller to report.
bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the write.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

DataFolder& DataFolder::Current() {
    auto& folder = CurrentFolder();
    if (!folder) folder = std::make_unique<DataFolder>(DefaultPath());
    return *folder;
}

// The earlier folder object is destroyed, so references obtained from Current() before this call
// must not be used afterwards.
void DataFolder::SetCurrentPath(std::filesystem::path root) {
    CurrentFolder() = std::make_unique<DataFolder>(std::move(root));
}

std::filesystem::path DataFolder::DefaultPath() {
    // XDG treats a relative value as invalid, to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base = (xdg != nullptr && xdg[0] == '/') ? std::filesystem::path(xdg)
                                                                   : HomeDirectory() / ".local" / "share";
    return base / "game-client";
}

bool DataFolder::IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the search set; without it the set would end before
    // the NUL.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void DataFolder::FailWritesAtForTesting(std::optional<WriteStep> step) { InjectedFault() = step; }

bool DataFolder::CheckName(std::string_view name, const char* operation) const {
    if (IsValidName(name)) return true;
    Log::Warning(std::string("Data folder: ") + operation + " refused \"" + std::string(name) +
                 "\": not a plain file name");
    return false;
}

bool DataFolder::EnsureRoot() {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) {
        Log::Warning("Data folder: cannot create " + root_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::filesystem::path DataFolder::PathOf(std::string_view name) const {
    if (!CheckName(name, "path of")) return {};
    return root_ / std::string(name);
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
    if (!CheckName(name, "read")) return std::nullopt;
    auto path = root_ / std::string(name);
    int error = 0;
    auto content = ReadWholeFile(path, error);
    // ENOTDIR counts as absent too: some parent in the path is not a folder, so the file cannot
    // exist.
    if (!content && error != ENOENT && error != ENOTDIR) {
        Log::Warning("Data folder: cannot read " + path.string() + ": " + ErrnoText(error));
    }
    return content;
}

// The temp name takes at most 200 bytes of the name, so it has no more than 1 + 200 + 11 = 212
// bytes, under the usual limit of 255 even when the target's own name is close to it.
bool DataFolder::WriteText(std::string_view name, std::string_view content) {
    if (!CheckName(name, "write")) return false;
    if (!EnsureRoot()) return false;
    auto target = root_ / std::string(name);

    // The temp file lives beside the target so that the rename never crosses a file system.
    std::string pattern = (root_ / ("." + std::string(name.substr(0, 200)) + ".tmp-XXXXXX")).string();
    const char* failedStep = nullptr;
    // mkostemp puts the real name into pattern in place of the Xs, which is why the later rename
    // and unlink use pattern.
    int fd = Faulted(WriteStep::CreateTemp) ? -1 : ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("Data folder: cannot write " + target.string() + ": create temp file: " +
                     ErrnoText(errno));
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file. An injected fault skips the real call.
    if (Faulted(WriteStep::Write) || !WriteAll(fd, content)) {
        failedStep = "write";
    } else if (Faulted(WriteStep::Sync) || ::fsync(fd) != 0) {
        failedStep = "sync";
    }
    // Saved before close, which may overwrite errno; the value counts only when a step has failed.
    int error = errno;
    if (::close(fd) != 0 && failedStep == nullptr) {
        failedStep = "close";
        error = errno;
    }
    if (failedStep == nullptr && (Faulted(WriteStep::Rename) || ::rename(pattern.c_str(), target.c_str()) != 0)) {
        failedStep = "rename";
        error = errno;
    }
    if (failedStep != nullptr) {
        ::unlink(pattern.c_str());
        Log::Warning("Data folder: cannot write " + target.string() + ": " + failedStep + ": " +
                     ErrnoText(error));
        return false;
    }
    SyncFolder(root_);
    return true;
}

bool DataFolder::Exists(std::string_view name) const {
    if (!CheckName(name, "exists")) return false;
    return IsRegularFile(root_ / std::string(name));
}

bool DataFolder::Remove(std::string_view name) {
    if (!CheckName(name, "remove")) return false;
    auto path = root_ / std::string(name);
    // unlink, not remove(): a name is a file, and a folder of that name is left alone.
    if (::unlink(path.c_str()) == 0) return true;
    if (errno != ENOENT && errno != ENOTDIR) {
        Log::Warning("Data folder: cannot remove " + path.string() + ": " + ErrnoText(errno));
    }
    return false;
}

}  // namespace engine
