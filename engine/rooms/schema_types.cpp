/*
 * Stores the entries of decoded maps and arrays. A map keeps its entries in sequence in items_,
 * with byKey_ holding iterators into it and indexKeys_ translating wire indexes to keys. The
 * decoder's calls name entries by index, so an index needs its key set before a value is put
 * there.
 */
#include "engine/rooms/schema_types.h"

namespace engine {

std::vector<std::string> SchemaMapBase::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(items_.size());
    for (const auto& [key, value] : items_) keys.push_back(key);
    return keys;
}

const SchemaCollection::Value* SchemaMapBase::FindValue(const std::string& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &it->second->second;
}

void SchemaMapBase::DecoderSetKey(uint32_t index, std::string key) { indexKeys_[index] = std::move(key); }

bool SchemaMapBase::DecoderHasIndex(uint32_t index) const { return indexKeys_.count(index) != 0; }

// Null either when the index has no key or when its key has no entry yet.
SchemaCollection::Value* SchemaMapBase::DecoderFind(uint32_t index) {
    auto k = indexKeys_.find(index);
    if (k == indexKeys_.end()) return nullptr;
    auto it = byKey_.find(k->second);
    return it == byKey_.end() ? nullptr : &it->second->second;
}

void SchemaMapBase::DecoderPut(uint32_t index, Value value) {
    // Throws std::out_of_range if DecoderSetKey has not given this index a key.
    const std::string& key = indexKeys_.at(index);
    auto it = byKey_.find(key);
    if (it != byKey_.end()) {
        // A replaced entry keeps its place, as the server's map does.
        it->second->second = std::move(value);
        return;
    }
    items_.emplace_back(key, std::move(value));
    // Must follow the append, since it records the iterator of the entry just added at the back.
    byKey_.emplace(key, std::prev(items_.end()));
}

void SchemaMapBase::DecoderErase(uint32_t index) {
    auto k = indexKeys_.find(index);
    if (k == indexKeys_.end()) return;
    auto it = byKey_.find(k->second);
    if (it != byKey_.end()) {
        // The entry goes first, as its iterator is read from the byKey_ node erased next.
        items_.erase(it->second);
        byKey_.erase(it);
    }
    indexKeys_.erase(k);
}

void SchemaMapBase::DecoderClear() {
    items_.clear();
    byKey_.clear();
    indexKeys_.clear();
}

void SchemaMapBase::DecoderForEach(const std::function<void(const Value&)>& fn) const {
    for (const auto& [key, value] : items_) fn(value);
}

SchemaCollection::Value* SchemaArrayBase::DecoderFind(uint32_t index) {
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : &it->second;
}

void SchemaArrayBase::DecoderForEach(const std::function<void(const Value&)>& fn) const {
    for (const auto& [index, value] : items_) fn(value);
}

}  // namespace engine
