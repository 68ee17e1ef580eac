#include "engine/platform/app.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::vector<std::string> opened;
    std::vector<pid_t> openers;
    bool recordOnly = true;
    bool quitRequested = false;
};

AppState& State() {
    static AppState state;
    return state;
}

// The opener exits once it has handed the link over, so finished ones are collected whenever
// another link is opened.
void ReapFinished(bool wait) {
    auto& openers = State().openers;
    for (auto it = openers.begin(); it != openers.end();) {
        int status = 0;
        pid_t r = ::waitpid(*it, &status, wait ? 0 : WNOHANG);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) {
            ++it;
        } else {
            it = openers.erase(it);
        }
    }
}

void Launch(const std::string& url) {
    // No shell: the link is one argument, whatever characters it holds. The opener's stdin and
    // stdout are the null device so it can neither take the terminal frontend's commands nor
    // mix into its output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("Cannot open the link: xdg-open could not be started: " + std::string(std::strerror(rc)));
        return;
    }
    State().openers.push_back(pid);
}

}  // namespace

void App::OpenUrl(const std::string& url) {
    if (url.empty()) {
        Log::Warning("OpenUrl: the link is empty; nothing is opened");
        return;
    }
    auto& s = State();
    s.opened.push_back(url);
    if (s.recordOnly) return;
    ReapFinished(false);
    Launch(url);
}

const std::vector<std::string>& App::OpenedUrls() { return State().opened; }

void App::SetRecordOnly(bool recordOnly) { State().recordOnly = recordOnly; }

bool App::IsRecordOnly() { return State().recordOnly; }

void App::Quit() { State().quitRequested = true; }

bool App::IsQuitRequested() { return State().quitRequested; }

void App::WaitForOpeners() { ReapFinished(true); }

void App::Reset() {
    auto& s = State();
    s.opened.clear();
    s.quitRequested = false;
    s.recordOnly = true;
}

}  // namespace engine
