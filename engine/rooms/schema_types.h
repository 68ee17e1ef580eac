#pragma once
// The synchronised room state as C++ objects: schema instances, maps and arrays that the
// decoder fills from the server's state encoding. Game code reads them; only the decoder
// writes them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class SchemaDecoder;

// Anything the state encoding addresses by reference id: a schema instance or a collection.
class SchemaRef {
public:
    // Wider than any id the wire carries (32 bits), so no id the server sends is mistaken for it.
    static constexpr uint64_t kUntracked = std::numeric_limits<uint64_t>::max();

    SchemaRef() = default;
    SchemaRef(const SchemaRef&) = delete;
    SchemaRef& operator=(const SchemaRef&) = delete;
    virtual ~SchemaRef() = default;

    // The server's reference id of this instance; kUntracked for defaults made locally.
    uint64_t RefId() const { return refId_; }

private:
    friend class SchemaDecoder;
    uint64_t refId_ = kUntracked;
};

// Base of every state class. A class lists its fields once with ENGINE_SCHEMA (see
// schema_descriptor.h); a field's position in that list is its index on the wire.
class Schema : public SchemaRef {};

// A map or array of the state. Elements are child instances or, for collections of strings,
// texts.
class SchemaCollection : public SchemaRef {
public:
    struct Value {
        std::shared_ptr<SchemaRef> ref;
        std::string text;
    };

protected:
    friend class SchemaDecoder;
    // Decoder interface. Operations name entries by the encoder's entry index; a map learns
    // the key of an index when the entry is added.
    virtual void DecoderSetKey(uint32_t index, std::string key) = 0;
    virtual bool DecoderHasIndex(uint32_t index) const = 0;
    virtual Value* DecoderFind(uint32_t index) = 0;
    virtual void DecoderPut(uint32_t index, Value value) = 0;
    virtual void DecoderErase(uint32_t index) = 0;
    virtual void DecoderClear() = 0;
    virtual void DecoderForEach(const std::function<void(const Value&)>& fn) const = 0;
};

namespace detail {
template <class T>
const T& SchemaElement(const SchemaCollection::Value& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return v.text;
    } else {
        return *static_cast<const T*>(v.ref.get());
    }
}
}  // namespace detail

// Keyed entries in the order they were added (the server's map order).
class SchemaMapBase : public SchemaCollection {
public:
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const std::string& key) const { return byKey_.count(key) != 0; }
    std::vector<std::string> Keys() const;

protected:
    using Items = std::list<std::pair<std::string, Value>>;
    const Value* FindValue(const std::string& key) const;

    void DecoderSetKey(uint32_t index, std::string key) override;
    bool DecoderHasIndex(uint32_t index) const override;
    Value* DecoderFind(uint32_t index) override;
    void DecoderPut(uint32_t index, Value value) override;
    void DecoderErase(uint32_t index) override;
    void DecoderClear() override;
    void DecoderForEach(const std::function<void(const Value&)>& fn) const override;

    Items items_;
    std::unordered_map<std::string, Items::iterator> byKey_;
    std::unordered_map<uint32_t, std::string> indexKeys_;
};

// T is a Schema subclass or std::string.
template <class T>
class SchemaMap : public SchemaMapBase {
public:
    using mapped_type = T;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const std::string&, const T&>;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        explicit const_iterator(Items::const_iterator it) : it_(it) {}
        value_type operator*() const { return {it_->first, detail::SchemaElement<T>(it_->second)}; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }

    private:
        Items::const_iterator it_;
    };

    const_iterator begin() const { return const_iterator(items_.cbegin()); }
    const_iterator end() const { return const_iterator(items_.cend()); }

    // Null when the key is absent.
    const T* Find(const std::string& key) const {
        const Value* v = FindValue(key);
        return v ? &detail::SchemaElement<T>(*v) : nullptr;
    }
};

// Entries by the encoder's index, in index order.
class SchemaArrayBase : public SchemaCollection {
public:
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

protected:
    void DecoderSetKey(uint32_t, std::string) override {}
    bool DecoderHasIndex(uint32_t index) const override { return items_.count(index) != 0; }
    Value* DecoderFind(uint32_t index) override;
    void DecoderPut(uint32_t index, Value value) override { items_[index] = std::move(value); }
    void DecoderErase(uint32_t index) override { items_.erase(index); }
    void DecoderClear() override { items_.clear(); }
    void DecoderForEach(const std::function<void(const Value&)>& fn) const override;

    std::map<uint32_t, Value> items_;
};

template <class T>
class SchemaArray : public SchemaArrayBase {
public:
    using value_type = T;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        explicit const_iterator(std::map<uint32_t, Value>::const_iterator it) : it_(it) {}
        const T& operator*() const { return detail::SchemaElement<T>(it_->second); }
        const T* operator->() const { return &**this; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }

    private:
        std::map<uint32_t, Value>::const_iterator it_;
    };

    const_iterator begin() const { return const_iterator(items_.cbegin()); }
    const_iterator end() const { return const_iterator(items_.cend()); }
};

}  // namespace engine
