/*
 * Keeps the pointer to the one active item database and answers look-ups by scanning its list,
 * skipping null entries. Results share ownership, so a template already handed out survives a
 * reload of the list.
 */
#include "model/item_database.h"

#include "engine/core/log.h"
#include "model/enum_text.h"

#include <string>

namespace game {

namespace {
ItemDatabase* instance = nullptr;
}

ItemDatabase::~ItemDatabase() {
    // A rejected copy must leave the pointer alone when it is destroyed, or the active database
    // would become unreachable.
    if (instance == this) instance = nullptr;
}

ItemDatabase* ItemDatabase::Instance() { return instance; }

bool ItemDatabase::TryBecomeInstance() {
    if (instance && instance != this) return false;
    instance = this;
    return true;
}

std::shared_ptr<const GameItem> ItemDatabase::GetItemById(int id) const {
    for (const auto& item : items) {
        if (item && item->id == id) return item;
    }
    engine::Log::Info("Cannot find item id: " + std::to_string(id));
    return nullptr;
}

std::shared_ptr<const GameItem> ItemDatabase::GetItemByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& item : items) {
        if (item && EqualsIgnoreCase(item->name, name)) return item;
    }
    engine::Log::Info("Cannot find item name: " + std::string(name));
    return nullptr;
}

}  // namespace game
