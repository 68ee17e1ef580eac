/*
 * Checks the decoder's reference table against the state it describes, in two passes. The first
 * walks the state from the root, tallying by reference id how many fields and entries hold each
 * instance, and reports instances the table does not own. The second, run only for a complete
 * frame, compares those tallies with the table's own counts.
 */
#include <fmt/format.h>

#include <unordered_map>
#include <unordered_set>

#include "engine/rooms/schema_decoder.h"

namespace engine {

std::vector<std::string> SchemaDecoder::Inconsistencies(bool complete) const {
    std::vector<std::string> problems;
    std::unordered_map<uint32_t, int> holders;
    std::unordered_set<const SchemaRef*> visited;
    // Depth-first from the root; an explicit stack, as the state may be deep.
    struct Item {
        // Raw pointers suffice here, because the walk changes nothing and the state itself keeps
        // its instances alive.
        const SchemaRef* ref;
        const SchemaDescriptor* schema;
        const SchemaFieldDescriptor* collection;
    };
    std::vector<Item> stack{{root_.get(), rootDescriptor_, nullptr}};
    // Counts a holder on each call, before the visited test, so an instance held by two fields is
    // tallied twice but walked once. Instances without a reference id are not tallied, yet are
    // still walked.
    auto hold = [&](const std::shared_ptr<SchemaRef>& child, const SchemaDescriptor* schema,
                    const SchemaFieldDescriptor* collection) {
        if (!child) return;
        if (child->refId_ != SchemaRef::kUntracked) ++holders[static_cast<uint32_t>(child->refId_)];
        stack.push_back({child.get(), schema, collection});
    };
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        // Shared instances and cycles stop here; without it a cycle would never end.
        if (!visited.insert(item.ref).second) continue;
        if (item.ref->refId_ != SchemaRef::kUntracked) {
            auto it = refs_.find(static_cast<uint32_t>(item.ref->refId_));
            if (it == refs_.end() || it->second.ref.get() != item.ref) {
                problems.push_back(fmt::format("instance {} is not the table's", item.ref->refId_));
            }
        }
        if (item.schema) {
            const auto& instance = static_cast<const Schema&>(*item.ref);
            for (const auto& field : item.schema->fields) {
                if (!field.HoldsReference()) continue;
                hold(field.get(instance), field.type == SchemaFieldType::Ref ? field.Child() : nullptr,
                     field.type == SchemaFieldType::Ref ? nullptr : &field);
            }
        } else if (item.collection) {
            // Null for collections of texts, which have no child class.
            const SchemaDescriptor* element = item.collection->Child();
            static_cast<const SchemaCollection&>(*item.ref).DecoderForEach(
                [&](const SchemaCollection::Value& v) { hold(v.ref, element, nullptr); });
        }
    }
    if (!complete) return problems;
    for (const auto& [refId, entry] : refs_) {
        // The root is where the walk starts, so it needs no holder.
        if (refId == 0) continue;
        auto it = holders.find(refId);
        const int held = it == holders.end() ? 0 : it->second;
        if (held == 0) {
            problems.push_back(fmt::format("entry {} is held by nothing", refId));
        } else if (held != entry.count) {
            problems.push_back(fmt::format("entry {} counts {} holders, the state has {}", refId, entry.count, held));
        }
    }
    return problems;
}

}  // namespace engine
