#include "model/player_events.h"

#include <algorithm>

namespace game {

int PlayerItemEvent::Subscribe(Listener listener) {
    int id = nextId_++;
    entries_.push_back({id, std::move(listener)});
    return id;
}

void PlayerItemEvent::Unsubscribe(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.removed; });
    if (it == entries_.end()) return;
    if (raising_ > 0) {
        // The raise in progress walks the list by index; it is compacted when the raise ends.
        it->removed = true;
    } else {
        entries_.erase(it);
    }
}

void PlayerItemEvent::Raise(const std::shared_ptr<PlayerItem>& playerItem) {
    // Ends the raise even when a listener throws, so later unsubscriptions still take effect.
    struct RaiseScope {
        PlayerItemEvent& event;
        explicit RaiseScope(PlayerItemEvent& e) : event(e) { ++event.raising_; }
        ~RaiseScope() {
            if (--event.raising_ == 0) std::erase_if(event.entries_, [](const Entry& e) { return e.removed; });
        }
    } scope(*this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        // A copy: the listener may unsubscribe itself, and a subscription may grow the list.
        Listener listener = entries_[i].listener;
        listener(playerItem);
    }
}

int PlayerItemEvent::ListenerCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

}  // namespace game
