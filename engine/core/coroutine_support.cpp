/*
 * Holds one process-wide queue of coroutines waiting to be resumed, run in posting order, and
 * destroys the suspended frames of an owner that goes away.
 */
#include "engine/core/coroutine_support.h"

#include <deque>

#include "engine/core/io_source.h"

namespace engine {

namespace {
std::deque<ResumeSlotPtr>& Posted() {
    static std::deque<ResumeSlotPtr> posted;
    return posted;
}
}  // namespace

void PostResume(ResumeSlotPtr slot) { Posted().push_back(std::move(slot)); }

int DrainPostedResumes() {
    auto& q = Posted();
    // The count is fixed first, so a coroutine that posts again while resumed waits for the next
    // drain instead of prolonging this one.
    size_t count = q.size();
    int ran = 0;
    for (size_t i = 0; i < count && !q.empty(); ++i) {
        auto slot = std::move(q.front());
        q.pop_front();
        // A slot whose awaiter was destroyed holds a null handle; it is dropped and not counted.
        if (slot && slot->handle) {
            ResumeNow(slot);
            ++ran;
        }
    }
    return ran;
}

void DestroyPostedResumes() {
    auto q = std::move(Posted());
    Posted().clear();
    for (auto& slot : q) {
        if (slot) {
            if (auto h = std::exchange(slot->handle, nullptr)) h.destroy();
        }
    }
}

bool HasPostedResumes() { return !Posted().empty(); }

void CoroutineOwner::DestroyBoundFrames() {
    // Destroying one frame can end others bound here (a chain of awaits), so loop on a copy
    // and re-check each link.
    auto frames = std::move(boundFrames_);
    boundFrames_.clear();
    for (auto& weak : frames) {
        if (auto link = weak.lock()) {
            if (auto h = std::exchange(link->handle, nullptr)) h.destroy();
        }
    }
}

}  // namespace engine
