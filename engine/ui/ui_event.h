#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// A list of listeners an element calls when something happens to it (a click, a new value).
// Listeners run in the order they were added; one added or removed while the event runs takes
// effect from the next invocation. An exception escaping a listener is logged by the engine
// guard and skips the listeners after it, as an exception in one handler of a UI event would.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        Engine::Guard("a UI event listener", [&] {
            for (auto& e : snapshot) e.fn(args...);
        });
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
