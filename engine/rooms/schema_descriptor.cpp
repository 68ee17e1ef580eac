/*
 * Gives field types the names used in schema reflection and finds fields by name.
 */
#include "engine/rooms/schema_descriptor.h"

namespace engine {

const char* ToString(SchemaFieldType type) {
    switch (type) {
        case SchemaFieldType::String: return "string";
        case SchemaFieldType::Number: return "number";
        case SchemaFieldType::Boolean: return "boolean";
        case SchemaFieldType::Ref: return "ref";
        case SchemaFieldType::Map: return "map";
        case SchemaFieldType::Array: return "array";
    }
    return "?";
}

std::string SchemaFieldDescriptor::TypeName() const {
    std::string name = ToString(type);
    // A map of texts becomes "map:string", while a map of instances stays "map"; for other fields
    // elementType means nothing.
    if (IsCollection() && elementType == SchemaFieldType::String) name += ":string";
    return name;
}

// Scans in index order and returns null when no name matches.
const SchemaFieldDescriptor* SchemaDescriptor::FieldNamed(const std::string& fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

}  // namespace engine
