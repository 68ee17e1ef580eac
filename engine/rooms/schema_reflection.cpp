/*
 * Decodes the server's type reflection with the ordinary SchemaDecoder, then compares it with the
 * declared descriptors. Type ids travel as floats, so decoding rejects the ones that are no whole
 * int before the result is handed out. The comparison follows both type graphs together from their
 * roots, matching fields by position and collecting a line of text for each difference.
 */
#include "engine/rooms/schema_reflection.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/rooms/schema_decoder.h"

namespace engine {
namespace {

// Type ids arrive as numbers: only a whole number that an int holds names a type.
std::optional<int> TypeIdOf(float value) {
    // The upper bound is exclusive because 2^31 is exact as a float but does not fit an int. NaN
    // fails the range test.
    if (!(value >= -2147483648.0f && value < 2147483648.0f) || std::trunc(value) != value) return std::nullopt;
    return static_cast<int>(value);
}

int CheckedTypeId(float value, const char* what) {
    auto id = TypeIdOf(value);
    if (!id) throw SchemaDecodeError(fmt::format("type reflection: {} {} is no type id", what, value));
    return *id;
}

}  // namespace

const SchemaReflectionType* SchemaReflection::FindType(int id) const {
    if (!types) return nullptr;
    for (const auto& t : *types) {
        // An id that is no whole int yields an empty optional, which equals no int. The first
        // match wins if ids repeat.
        if (TypeIdOf(t.id) == id) return &t;
    }
    return nullptr;
}

std::shared_ptr<const SchemaReflection> DecodeSchemaReflection(std::span<const uint8_t> bytes) {
    auto reflection = std::make_shared<SchemaReflection>();
    // The decoder shares ownership of this object and fills it in place.
    SchemaDecoder decoder = SchemaDecoder::For(reflection);
    decoder.Decode(bytes);
    CheckedTypeId(reflection->rootType, "root type");
    if (reflection->types) {
        for (const auto& type : *reflection->types) {
            CheckedTypeId(type.id, "type");
            if (!type.fields) continue;
            for (const auto& field : *type.fields) CheckedTypeId(field.referencedType, "referenced type");
        }
    }
    return reflection;
}

namespace {

struct Comparer {
    const SchemaReflection& reflection;
    std::vector<std::string> differences;
    // Pairs already compared. This ends the recursion for classes that refer to themselves, while
    // one of our classes is still checked against each different server type it meets.
    std::set<std::pair<int, const SchemaDescriptor*>> visited;

    void Compare(int typeId, const SchemaDescriptor& ours, const std::string& where) {
        if (!visited.insert({typeId, &ours}).second) return;
        const SchemaReflectionType* theirs = reflection.FindType(typeId);
        if (!theirs) {
            differences.push_back(fmt::format("{}: the server has no type {} for {}", where, typeId, ours.name));
            return;
        }
        std::vector<const SchemaReflectionField*> fields;
        if (theirs->fields) {
            for (const auto& f : *theirs->fields) fields.push_back(&f);
        }
        // Running to the longer list reports the tail of either side: with three server fields and
        // five of ours, fields 3 and 4 are reported as unknown to the server.
        const size_t count = std::max(fields.size(), ours.fields.size());
        for (size_t i = 0; i < count; ++i) {
            const SchemaReflectionField* server = i < fields.size() ? fields[i] : nullptr;
            const SchemaFieldDescriptor* client = i < ours.fields.size() ? &ours.fields[i] : nullptr;
            if (!server) {
                differences.push_back(fmt::format("{}: field {} \"{}\" is unknown to the server", ours.name, i, client->name));
                continue;
            }
            if (!client) {
                differences.push_back(fmt::format("{}: server field {} \"{}\" ({}) is not declared here", ours.name, i,
                                                  server->name, server->type));
                continue;
            }
            // A differing name does not end the check, so a renamed field still has its type and
            // child class compared.
            if (server->name != client->name) {
                differences.push_back(
                    fmt::format("{}: field {} is \"{}\" on the server, \"{}\" here", ours.name, i, server->name, client->name));
            }
            if (server->type != client->TypeName()) {
                differences.push_back(fmt::format("{}.{}: type {} on the server, {} here", ours.name, client->name,
                                                  server->type, client->TypeName()));
                // With different types the child classes do not correspond, so they are not
                // followed.
                continue;
            }
            if (const SchemaDescriptor* child = client->Child()) {
                Compare(TypeIdOf(server->referencedType).value_or(-1), *child, ours.name + "." + client->name);
            }
        }
    }
};

}  // namespace

std::vector<std::string> CompareSchemaReflection(const SchemaReflection& reflection, const SchemaDescriptor& root) {
    Comparer comparer{reflection, {}, {}};
    comparer.Compare(TypeIdOf(reflection.rootType).value_or(-1), root, "root");
    // The explicit move is needed, as returning a member of a local would copy it.
    return std::move(comparer.differences);
}

}  // namespace engine
