#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace game {

class PlayerItem;

// One item event: listeners called in subscription order with the stack concerned.
class PlayerItemEvent {
public:
    using Listener = std::function<void(const std::shared_ptr<PlayerItem>&)>;

    // Returns the id that Unsubscribe takes.
    int Subscribe(Listener listener);
    // Unknown ids are ignored. A listener removed while the event is being raised is not called
    // for the rest of that raise: its screen may be gone.
    void Unsubscribe(int id);
    // Listeners subscribed while the event is being raised are first called by the next raise.
    void Raise(const std::shared_ptr<PlayerItem>& playerItem);
    int ListenerCount() const;

private:
    struct Entry {
        int id;
        Listener listener;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int raising_ = 0;
};

// The static hub of the four item events: stacks entering and leaving the bag and the
// equipment. Screens subscribe while they are enabled.
class PlayerEvents {
public:
    static inline PlayerItemEvent AddToEq;
    static inline PlayerItemEvent RemoveFromEq;
    static inline PlayerItemEvent AddToInventory;
    static inline PlayerItemEvent RemoveFromInventory;

    static void OnAddToEq(const std::shared_ptr<PlayerItem>& playerItem) { AddToEq.Raise(playerItem); }
    static void OnRemoveFromEq(const std::shared_ptr<PlayerItem>& playerItem) { RemoveFromEq.Raise(playerItem); }
    static void OnAddToInventory(const std::shared_ptr<PlayerItem>& playerItem) {
        AddToInventory.Raise(playerItem);
    }
    static void OnRemoveFromInventory(const std::shared_ptr<PlayerItem>& playerItem) {
        RemoveFromInventory.Raise(playerItem);
    }
};

}  // namespace game
