#pragma once
#include "model/game_item.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

// The item templates of the app run, in file order. Look-ups are linear searches in that order.
class ItemDatabase {
public:
    ItemDatabase() = default;
    ~ItemDatabase();
    ItemDatabase(const ItemDatabase&) = delete;
    ItemDatabase& operator=(const ItemDatabase&) = delete;

    // The first database that became the instance while it lives; null when none.
    static ItemDatabase* Instance();
    // Becomes the instance unless one exists; false when another database already is.
    bool TryBecomeInstance();

    std::vector<std::shared_ptr<GameItem>> items;

    const std::vector<std::shared_ptr<GameItem>>& GetAllItems() const { return items; }
    // The first item with that id; null (with an information line) when there is none.
    std::shared_ptr<const GameItem> GetItemById(int id) const;
    // The first item whose name equals `name` ignoring ASCII letter case; null without a log line
    // for an empty name, null with an information line when no item has that name.
    std::shared_ptr<const GameItem> GetItemByName(std::string_view name) const;
};

}  // namespace game
