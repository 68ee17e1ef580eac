/*
 * Keeps a process-wide list of recent toasts, numbered in the order they were posted, for readers
 * that poll with a cursor.
 */
#include "engine/ui/toast_feed.h"

#include <algorithm>

namespace engine {
namespace {

struct FeedState {
    std::deque<Toast> entries;
    uint64_t nextSeq = 1;
};

// Built on first use, so it needs no set-up call.
FeedState& State() {
    static FeedState state;
    return state;
}

}  // namespace

void ToastFeed::Post(std::string text, ToastType type) {
    auto& s = State();
    s.entries.push_back(Toast{s.nextSeq++, std::move(text), type});
    while (s.entries.size() > kCapacity) s.entries.pop_front();
}

uint64_t ToastFeed::NextSeq() { return State().nextSeq; }

std::vector<Toast> ToastFeed::Since(uint64_t cursor) {
    auto& e = State().entries;
    // Entries are in rising `seq` order, so all from the first match on qualify: with 3 to 7 held,
    // cursor 5 returns 5, 6 and 7. A cursor older than the oldest entry returns everything held.
    auto first = std::find_if(e.begin(), e.end(), [&](const Toast& t) { return t.seq >= cursor; });
    return {first, e.end()};
}

const std::deque<Toast>& ToastFeed::Entries() { return State().entries; }

void ToastFeed::Clear() { State().entries.clear(); }

std::string ToString(ToastType type) {
    switch (type) {
        case ToastType::Normal: return "Normal";
        case ToastType::Warning: return "Warning";
        case ToastType::Error: return "Error";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace engine
