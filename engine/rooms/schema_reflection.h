#pragma once
// The type reflection the server sends when a client joins: its state classes with their
// fields in index order. It is itself schema-encoded; decoding it and comparing it with our
// declarations finds drift between the server's classes and ours.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/rooms/schema_descriptor.h"

namespace engine {

struct SchemaReflectionField : Schema {
    std::string name;
    std::string type;
    // The type id of a child class; absent (-1) for primitives and collections of texts.
    float referencedType = -1;
};
ENGINE_SCHEMA(SchemaReflectionField, name, type, referencedType)

struct SchemaReflectionType : Schema {
    float id = 0;
    std::shared_ptr<SchemaArray<SchemaReflectionField>> fields = std::make_shared<SchemaArray<SchemaReflectionField>>();
};
ENGINE_SCHEMA(SchemaReflectionType, id, fields)

struct SchemaReflection : Schema {
    std::shared_ptr<SchemaArray<SchemaReflectionType>> types = std::make_shared<SchemaArray<SchemaReflectionType>>();
    float rootType = 0;

    const SchemaReflectionType* FindType(int id) const;
};
ENGINE_SCHEMA(SchemaReflection, types, rootType)

// Throws SchemaDecodeError on malformed input, type ids that are no whole int included.
std::shared_ptr<const SchemaReflection> DecodeSchemaReflection(std::span<const uint8_t> bytes);

// One line per difference between the server's root type (and every type reachable from it)
// and `root` with the classes it reaches; empty when they agree field by field.
std::vector<std::string> CompareSchemaReflection(const SchemaReflection& reflection, const SchemaDescriptor& root);

}  // namespace engine
