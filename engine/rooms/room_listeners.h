#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Listeners of one room event. A listener added or removed while the event is raised takes
// effect from the next raise, except that a removed one is not called any more.
template <class... Args>
class RoomListeners {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        const int id = ++lastId_;
        items_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    bool Remove(int id) {
        const auto before = items_.size();
        std::erase_if(items_, [id](const Item& i) { return i.id == id; });
        return items_.size() != before;
    }
    size_t size() const { return items_.size(); }

    template <class Call>
    void ForEach(Call call) const {
        const auto snapshot = items_;
        for (const auto& item : snapshot) {
            const bool present = std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.id == item.id; });
            if (present) call(*item.fn);
        }
    }

private:
    struct Item {
        int id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Item> items_;
    int lastId_ = 0;
};

}  // namespace engine
