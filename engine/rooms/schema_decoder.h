#pragma once
// Applies the framework's state encoding (a full state, then patches) to a tree of declared
// schema classes.
//
// Each frame starts at the root (reference id 0). Byte 0xFF and a number switch to another
// known instance. On a schema instance every other byte is an operation (high two bits) on a
// field index (low six bits); on a map or array it is the operation itself, followed by the
// entry index (and, when an entry is added to a map, its key). Instances are kept by
// reference id with a count of the fields and entries that hold them; those no longer held are
// dropped at the end of the frame.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/rooms/schema_descriptor.h"
#include "engine/rooms/schema_reader.h"

namespace engine {

class SchemaDecoder {
public:
    SchemaDecoder(std::shared_ptr<Schema> root, const SchemaDescriptor& rootDescriptor);

    template <class T>
    static SchemaDecoder For(std::shared_ptr<T> root) {
        return SchemaDecoder(std::move(root), SchemaDescriptorOf<T>());
    }

    // Applies one encoded state or patch. Throws SchemaDecodeError on malformed input; what was
    // applied before the fault stays applied.
    void Decode(std::span<const uint8_t> bytes);

    const std::shared_ptr<Schema>& Root() const { return root_; }
    const SchemaDescriptor& RootDescriptor() const { return *rootDescriptor_; }

    bool IsTracked(uint32_t refId) const { return refs_.count(refId) != 0; }
    // Fields and entries currently holding the instance; -1 when it is not tracked.
    int ReferenceCount(uint32_t refId) const;
    size_t TrackedCount() const { return refs_.size(); }

    // Structures the declared classes do not know (an unknown reference id or field index)
    // are skipped to the next known structure; these count them, for the owner's log.
    int SkippedCount() const { return skipped_; }

    // What breaks the reference table's agreement with the state: an instance reached from the
    // root under an id the table holds for another; with `complete` (sound only after a frame
    // decoded whole, as a faulty frame leaves its releases pending), also a count other than
    // the instance's holders, or an entry the state no longer reaches. Empty when they agree;
    // for tests and fuzzing.
    std::vector<std::string> Inconsistencies(bool complete) const;
    const std::string& LastSkipReason() const { return lastSkipReason_; }

private:
    struct Entry {
        std::shared_ptr<SchemaRef> ref;
        const SchemaDescriptor* schema = nullptr;          // set for schema instances
        const SchemaFieldDescriptor* collection = nullptr;  // set for maps and arrays: their field
        int count = 0;
    };

    void ApplySchemaOperation(Entry& entry, uint8_t byte, SchemaReader& r);
    void ApplyCollectionOperation(Entry& entry, uint8_t byte, SchemaReader& r);
    void ClearField(Schema& instance, const SchemaFieldDescriptor& field);
    void Track(const std::shared_ptr<SchemaRef>& ref, uint32_t refId, const SchemaFieldDescriptor& field);
    std::shared_ptr<SchemaRef> ResolveInstance(uint32_t refId, const SchemaDescriptor& type);
    std::shared_ptr<SchemaRef> ResolveCollection(uint32_t refId, const SchemaFieldDescriptor& field);
    void Retain(uint32_t refId);
    void Release(const std::shared_ptr<SchemaRef>& ref);
    void CollectReleased();
    void SkipToKnownStructure(SchemaReader& r, std::string reason);
    static void SkipTypeId(SchemaReader& r);

    std::shared_ptr<Schema> root_;
    const SchemaDescriptor* rootDescriptor_;
    std::unordered_map<uint32_t, Entry> refs_;
    std::vector<uint32_t> released_;
    int skipped_ = 0;
    std::string lastSkipReason_;
};

}  // namespace engine
