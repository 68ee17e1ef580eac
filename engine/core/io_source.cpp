/*
 * Keeps two process-wide lists in function-local statics: the sources to poll, held as raw
 * pointers that are not owned, and a first-in, first-out queue of continuations. Neither has a
 * lock, so all calls must come from one thread.
 */
#include "engine/core/io_source.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

std::vector<IoSource*>& Sources() {
    static std::vector<IoSource*> sources;
    return sources;
}

std::deque<std::function<void()>>& Queue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

}  // namespace

void RegisterIoSource(IoSource* source) {
    auto& s = Sources();
    if (std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}

void UnregisterIoSource(IoSource* source) {
    auto& s = Sources();
    // Nulling instead of erasing keeps later entries at their index, so a poll in progress skips
    // none of them.
    std::replace(s.begin(), s.end(), source, static_cast<IoSource*>(nullptr));
}

void PollIoSources() {
    auto& s = Sources();
    // Index loop: a poll may register a new source (appended) or unregister one (nulled).
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i]) s[i]->Poll();
    }
    s.erase(std::remove(s.begin(), s.end(), static_cast<IoSource*>(nullptr)), s.end());
}

int IoInFlight() {
    int n = 0;
    for (auto* src : Sources()) if (src) n += src->InFlight();
    return n;
}

void PostToMainThread(std::function<void()> fn) { Queue().push_back(std::move(fn)); }

int DrainMainThreadQueue() {
    auto& q = Queue();
    // The count is fixed first: with two queued and the first posting a third, two run and one
    // stays.
    size_t count = q.size();
    int ran = 0;
    for (size_t i = 0; i < count && !q.empty(); ++i) {
        // Taken off the queue before it runs, so a nested drain cannot run it again.
        auto fn = std::move(q.front());
        q.pop_front();
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("unknown exception in a main-thread continuation");
        }
        ++ran;
    }
    return ran;
}

bool MainThreadQueueEmpty() { return Queue().empty(); }

}  // namespace engine
