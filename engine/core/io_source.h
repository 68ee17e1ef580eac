#pragma once
#include <functional>

namespace engine {

// Something that completes asynchronous I/O (HTTP transfers, WebSocket rooms) when polled.
// The engine polls every registered source in the completion phase of each frame, on the
// main thread; callbacks a source fires from Poll() therefore run on the main thread too.
class IoSource {
public:
    virtual ~IoSource() = default;
    virtual void Poll() = 0;
    // Operations started and not yet completed; the script runner runs at real speed while
    // any source has work in flight, so replies are not outrun by fast-forwarded time.
    virtual int InFlight() const = 0;
};

void RegisterIoSource(IoSource* source);
void UnregisterIoSource(IoSource* source);
// Polls every registered source once. Sources may (un)register during the poll.
void PollIoSources();
int IoInFlight();

// Continuations posted here run in the next completion phase, never inline.
void PostToMainThread(std::function<void()> fn);
// Runs what has been posted so far (not what those calls post in turn). Returns how many ran.
int DrainMainThreadQueue();
bool MainThreadQueueEmpty();

}  // namespace engine
