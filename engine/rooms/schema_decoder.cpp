/*
 * Applies binary patches to a tree of Schema objects and collections that starts at a given root.
 * Objects are known by reference id in refs_, which also counts how many fields and entries hold
 * each one. Decode walks the bytes: a switch marker selects the structure, and the operations
 * after it change that structure until the next marker. Children are resolved to a known or a new
 * object, then retained, while replaced ones are released. Objects left without a holder are
 * removed only once the whole patch is applied.
 */
#include "engine/rooms/schema_decoder.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Decode tests for this value before reading an operation, so 0xC0 with index 63, which is also
// 0xFF, is taken as a switch.
constexpr uint8_t kSwitchToStructure = 0xFF;
constexpr uint8_t kTypeId = 0xD5;

// Add and delete are separate bits: 0xC0 has both, replace has neither. In a schema operation the
// low six bits hold the field index; in a collection operation the whole byte is the operation, so
// 0x0A means clear there but replace field 10 in a schema.
constexpr uint8_t kAdd = 0x80;
constexpr uint8_t kReplace = 0x00;
constexpr uint8_t kDelete = 0x40;
constexpr uint8_t kDeleteAndAdd = 0xC0;
constexpr uint8_t kClear = 0x0A;

// Compares the shape and not the field itself, so a collection may move to another field of the
// same type.
bool SameCollectionType(const SchemaFieldDescriptor& a, const SchemaFieldDescriptor& b) {
    return a.type == b.type && a.elementType == b.elementType && a.Child() == b.Child();
}

}  // namespace

// The root is id 0 with a permanent count of 1. The decoder keeps pointers to descriptors, so they
// must outlive it.
SchemaDecoder::SchemaDecoder(std::shared_ptr<Schema> root, const SchemaDescriptor& rootDescriptor)
    : root_(std::move(root)), rootDescriptor_(&rootDescriptor) {
    root_->refId_ = 0;
    refs_[0] = Entry{root_, rootDescriptor_, nullptr, 1};
}

// -1 tells an unknown id from a known one that has no holder.
int SchemaDecoder::ReferenceCount(uint32_t refId) const {
    auto it = refs_.find(refId);
    return it == refs_.end() ? -1 : it->second.count;
}

void SchemaDecoder::Decode(std::span<const uint8_t> bytes) {
    SchemaReader r(bytes);
    // Each patch starts at the root, so changes to the root need no switch marker first.
    // Operations applied before an exception stay applied.
    Entry* current = &refs_.at(0);
    while (!r.AtEnd()) {
        const uint8_t byte = r.Byte();
        if (byte == kSwitchToStructure) {
            const size_t at = r.Offset() - 1;
            const uint32_t refId = r.Index();
            auto it = refs_.find(refId);
            if (it == refs_.end()) {
                SkipToKnownStructure(r, fmt::format("byte {}: unknown reference {}", at, refId));
                continue;
            }
            // Entries are nodes: the pointer stays valid while others are added.
            current = &it->second;
            continue;
        }
        if (current->schema) {
            ApplySchemaOperation(*current, byte, r);
        } else {
            ApplyCollectionOperation(*current, byte, r);
        }
    }
    // Entries are erased only here, so `current` cannot point at a removed one during the loop.
    CollectReleased();
}

void SchemaDecoder::ApplySchemaOperation(Entry& entry, uint8_t byte, SchemaReader& r) {
    // 0x83 splits into add (0x80) and field 3; 0x45 into delete (0x40) and field 5.
    const uint8_t op = byte & 0xC0;
    const uint32_t index = byte & 0x3F;
    const SchemaFieldDescriptor* field = entry.schema->Field(index);
    if (!field) {
        // The type of an unknown field is unknown too, and with it the length of its value, so the
        // operation cannot simply be stepped over.
        SkipToKnownStructure(r, fmt::format("byte {}: {} has no field {}", r.Offset() - 1, entry.schema->name, index));
        return;
    }
    auto& instance = static_cast<Schema&>(*entry.ref);
    // Holds for delete and for delete-and-add. Only the plain delete ends here; the other goes on
    // to read the new value.
    if (op & kDelete) ClearField(instance, *field);
    if (op == kDelete) return;

    switch (field->type) {
        case SchemaFieldType::String: field->text(instance) = r.String(); return;
        case SchemaFieldType::Number: field->number(instance) = static_cast<float>(r.Number()); return;
        case SchemaFieldType::Boolean: field->boolean(instance) = r.Boolean(); return;
        case SchemaFieldType::Ref:
        case SchemaFieldType::Map:
        case SchemaFieldType::Array: break;
    }

    const uint32_t childId = r.Index();
    if (field->type == SchemaFieldType::Ref && op != kReplace) SkipTypeId(r);
    std::shared_ptr<SchemaRef> previous = field->get(instance);
    // A new child in place of the default the class made itself takes over that default: it is
    // as fresh as a new one (the decoder never wrote to it), and saves building the subtree twice.
    const bool adopted = previous && previous->refId_ == SchemaRef::kUntracked && !refs_.count(childId);
    // Registers the default under the new id with count 0, so the resolve below finds it instead
    // of creating an object, and Retain brings it to 1.
    if (adopted) Track(previous, childId, *field);
    std::shared_ptr<SchemaRef> child = field->type == SchemaFieldType::Ref ? ResolveInstance(childId, *field->Child())
                                                                           : ResolveCollection(childId, *field);
    // The first patch after joining re-adds what the full state already held: no new holder.
    if (previous == child && !adopted) return;
    // An adopted child is `previous` itself and has no counted hold yet, so there is nothing to
    // release.
    if (!adopted) Release(previous);
    Retain(childId);
    if (previous != child) field->set(instance, std::move(child));
}

void SchemaDecoder::Track(const std::shared_ptr<SchemaRef>& ref, uint32_t refId, const SchemaFieldDescriptor& field) {
    if (refId == 0) return;  // refused by the resolve that follows
    ref->refId_ = refId;
    if (field.type == SchemaFieldType::Ref) {
        refs_.emplace(refId, Entry{ref, field.Child(), nullptr, 0});
    } else {
        refs_.emplace(refId, Entry{ref, nullptr, &field, 0});
    }
}

void SchemaDecoder::ApplyCollectionOperation(Entry& entry, uint8_t byte, SchemaReader& r) {
    auto& collection = static_cast<SchemaCollection&>(*entry.ref);
    const SchemaFieldDescriptor& type = *entry.collection;
    // Handled before the index is read, because a clear carries none.
    if (byte == kClear) {
        // The holds are given back while the entries still exist; DecoderClear then drops them.
        collection.DecoderForEach([this](const SchemaCollection::Value& v) { Release(v.ref); });
        collection.DecoderClear();
        return;
    }
    if (byte != kAdd && byte != kReplace && byte != kDelete && byte != kDeleteAndAdd) {
        throw SchemaDecodeError(fmt::format("byte {}: unknown collection operation 0x{:02X}", r.Offset() - 1, byte));
    }
    const size_t at = r.Offset();
    const uint32_t index = r.Index();
    // The key comes only with add and delete-and-add; replace and delete rely on the index alone.
    if ((byte & kAdd) && type.type == SchemaFieldType::Map) collection.DecoderSetKey(index, r.String());

    std::shared_ptr<SchemaRef> previous;
    if (const SchemaCollection::Value* v = collection.DecoderFind(index)) previous = v->ref;

    if (byte == kDelete) {
        Release(previous);
        collection.DecoderErase(index);
        return;
    }
    if (byte == kDeleteAndAdd) {
        Release(previous);
        // Forgetting the old child makes even the same one count as new below. For a child with
        // count 1 the release gives 0 and the retain 1 again, so it survives.
        previous = nullptr;
    }
    // A map entry needs a key and a replace brings none, so the index must be known. Arrays have
    // no such condition.
    if (byte == kReplace && !collection.DecoderHasIndex(index) && type.type == SchemaFieldType::Map) {
        throw SchemaDecodeError(fmt::format("byte {}: replace of unknown map entry {}", at, index));
    }

    SchemaCollection::Value value;
    if (type.elementType == SchemaFieldType::String) {
        value.text = r.String();
        Release(previous);
    } else {
        const uint32_t childId = r.Index();
        if (byte != kReplace) SkipTypeId(r);
        value.ref = ResolveInstance(childId, *type.Child());
        // Putting the same child again leaves its count alone, as the entry already holds it.
        if (value.ref != previous) {
            Release(previous);
            Retain(childId);
        }
    }
    collection.DecoderPut(index, std::move(value));
}

// Resets to empty, zero or false, whatever default the class itself gives the field.
void SchemaDecoder::ClearField(Schema& instance, const SchemaFieldDescriptor& field) {
    switch (field.type) {
        case SchemaFieldType::String: field.text(instance).clear(); return;
        case SchemaFieldType::Number: field.number(instance) = 0; return;
        case SchemaFieldType::Boolean: field.boolean(instance) = false; return;
        case SchemaFieldType::Ref:
        case SchemaFieldType::Map:
        case SchemaFieldType::Array:
            Release(field.get(instance));
            field.set(instance, nullptr);
            return;
    }
}

std::shared_ptr<SchemaRef> SchemaDecoder::ResolveInstance(uint32_t refId, const SchemaDescriptor& type) {
    if (refId == 0) throw SchemaDecodeError("the root cannot be a child");
    auto it = refs_.find(refId);
    if (it != refs_.end()) {
        // An id keeps its type for as long as it is registered: descriptors are compared by
        // address, and a mismatch rejects the patch.
        if (it->second.schema != &type) {
            throw SchemaDecodeError(fmt::format("reference {} is no {}", refId, type.name));
        }
        return it->second.ref;
    }
    std::shared_ptr<SchemaRef> created = type.create();
    created->refId_ = refId;
    // Starts with count 0; the caller adds the hold once the child is placed.
    refs_.emplace(refId, Entry{created, &type, nullptr, 0});
    return created;
}

std::shared_ptr<SchemaRef> SchemaDecoder::ResolveCollection(uint32_t refId, const SchemaFieldDescriptor& field) {
    if (refId == 0) throw SchemaDecodeError("the root cannot be a child");
    auto it = refs_.find(refId);
    if (it != refs_.end()) {
        if (!it->second.collection || !SameCollectionType(*it->second.collection, field)) {
            throw SchemaDecodeError(fmt::format("reference {} is no {} of field {}", refId, field.TypeName(), field.name));
        }
        return it->second.ref;
    }
    std::shared_ptr<SchemaRef> created = field.make();
    created->refId_ = refId;
    refs_.emplace(refId, Entry{created, nullptr, &field, 0});
    return created;
}

// The id must have been resolved first, since at() throws for an unregistered one.
void SchemaDecoder::Retain(uint32_t refId) { ++refs_.at(refId).count; }

void SchemaDecoder::Release(const std::shared_ptr<SchemaRef>& ref) {
    // Defaults made locally were never counted.
    if (!ref || ref->refId_ == SchemaRef::kUntracked) return;
    auto it = refs_.find(static_cast<uint32_t>(ref->refId_));
    // An object that is no longer the one registered under its id must not lower another object's
    // count.
    if (it == refs_.end() || it->second.ref != ref) return;
    // Reaching zero only queues the id; CollectReleased decides.
    if (--it->second.count <= 0) released_.push_back(it->first);
}

void SchemaDecoder::CollectReleased() {
    // A released instance may be held again later in the same frame (moved between entries),
    // so only what is still unheld at the end goes, and with it its own holds on children.
    while (!released_.empty()) {
        const uint32_t refId = released_.back();
        released_.pop_back();
        auto it = refs_.find(refId);
        // Covers ids held again since, and ids queued twice, whose entry is gone the second time.
        if (refId == 0 || it == refs_.end() || it->second.count > 0) continue;
        // The entry is moved out before the erase, so the object lives until its children are
        // released.
        Entry entry = std::move(it->second);
        refs_.erase(it);
        entry.ref->refId_ = SchemaRef::kUntracked;
        if (entry.schema) {
            const auto& instance = static_cast<const Schema&>(*entry.ref);
            for (const auto& field : entry.schema->fields) {
                // Children that reach zero join the same queue, so a subtree goes without
                // recursion: if 4 holds 5 and 5 holds 6, each with count 1, dropping 4 queues 5,
                // which then queues 6.
                if (field.HoldsReference()) Release(field.get(instance));
            }
        } else {
            static_cast<const SchemaCollection&>(*entry.ref).DecoderForEach(
                [this](const SchemaCollection::Value& v) { Release(v.ref); });
        }
    }
}

void SchemaDecoder::SkipToKnownStructure(SchemaReader& r, std::string reason) {
    ++skipped_;
    lastSkipReason_ = std::move(reason);
    const auto rest = r.Rest();
    const size_t base = r.Offset();
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != kSwitchToStructure) continue;
        // The marker value can also occur inside ordinary data, so it counts only when a known
        // reference id follows.
        const auto refId = r.PeekIndexAt(base + i + 1);
        if (refId && refs_.count(*refId)) {
            // Stops on the marker itself, so Decode reads the switch as usual. With base 10 and
            // the marker at i = 1, reading resumes at offset 11.
            r.Seek(base + i);
            return;
        }
    }
    // With no such marker the rest of the patch is dropped.
    r.Seek(r.Size());
}

void SchemaDecoder::SkipTypeId(SchemaReader& r) {
    // Only subclasses of the declared type carry their type id; the declared classes have none.
    if (!r.AtEnd() && r.PeekByte() == kTypeId) {
        r.Byte();
        r.Number();
    }
}

}  // namespace engine
