#pragma once
#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The suspended coroutine that some event will resume. The awaiter that suspended it owns the
// slot and clears it in its destructor, so a frame destroyed while waiting is never resumed.
struct ResumeSlot {
    std::coroutine_handle<> handle;
};
using ResumeSlotPtr = std::shared_ptr<ResumeSlot>;

// Resumes the slot's coroutine from the next completion phase, never inline.
void PostResume(ResumeSlotPtr slot);
// Runs the resumes posted so far; returns how many ran. Called by the engine's completion phase.
int DrainPostedResumes();
// Destroys the frames still waiting to be resumed (engine shutdown).
void DestroyPostedResumes();
bool HasPostedResumes();
// Resumes at once if the slot still holds a coroutine (used by the engine's own phases).
inline void ResumeNow(const ResumeSlotPtr& slot) {
    if (slot) {
        if (auto h = std::exchange(slot->handle, nullptr)) h.resume();
    }
}

// Awaiter base: owns the slot and releases it when the awaiter goes away.
class SlotAwaiter {
public:
    SlotAwaiter() = default;
    SlotAwaiter(SlotAwaiter&& other) noexcept : slot_(std::move(other.slot_)) {}
    SlotAwaiter& operator=(SlotAwaiter&&) = delete;
    ~SlotAwaiter() {
        if (slot_) slot_->handle = nullptr;
    }

protected:
    ResumeSlotPtr Arm(std::coroutine_handle<> h) {
        slot_ = std::make_shared<ResumeSlot>(ResumeSlot{h});
        return slot_;
    }

private:
    ResumeSlotPtr slot_;
};

// A coroutine frame bound to an owner. Cleared when the frame ends by itself.
struct FrameLink {
    std::coroutine_handle<> handle;
};

// Components are coroutine owners: a coroutine that is a member function of a component is
// bound to it, and when the component is destroyed its suspended frames are destroyed, not
// resumed.
class CoroutineOwner {
public:
    virtual ~CoroutineOwner() = default;
    void BindFrame(const std::shared_ptr<FrameLink>& link) {
        std::erase_if(boundFrames_, [](const std::weak_ptr<FrameLink>& w) { return w.expired(); });
        boundFrames_.push_back(link);
    }
    // Destroys every frame bound to this owner that is still suspended.
    void DestroyBoundFrames();
    // False once the owner is being torn down: frames that start then bind and die at once.
    virtual bool AcceptsCoroutines() const { return true; }

private:
    std::vector<std::weak_ptr<FrameLink>> boundFrames_;
};

}  // namespace engine
