/*
 * Checks that the type description sent by a server can be decoded and compared with the types
 * declared here. ReflectionOf() hand-encodes two types as a schema frame, DecodeSchemaReflection()
 * turns it into a reflection object, and CompareSchemaReflection() lists the differences from the
 * descriptor of Branch as texts. The two base field lists, kBranch and kLeaf, mirror the local
 * declarations, so a case changes one of them to create a mismatch.
 */
#include "engine/rooms/schema_reflection.h"
#include "engine/rooms/schema_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reflection_fixture {

struct Leaf : engine::Schema {
    std::string label;
    float value = 0;
    bool flag = false;
};
ENGINE_SCHEMA(Leaf, label, value, flag)

struct Branch : engine::Schema {
    std::string name;
    std::shared_ptr<Leaf> leaf;
    std::shared_ptr<engine::SchemaMap<std::string>> notes;
};
// Declaration order gives the indices the comparison works by: name 0, leaf 1, notes 2.
ENGINE_SCHEMA(Branch, name, leaf, notes)

}  // namespace reflection_fixture

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes a fixstr, so the text may have at most 31 bytes.
void Text(Bytes& b, const std::string& s) {
    b.push_back(static_cast<uint8_t>(0xA0 | s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

struct ReflectedField {
    std::string name, type;
    // -1 means no referenced type, in which case ReflectionOf() leaves that field out of the
    // encoding.
    int referencedType = -1;
};

// The server's reflection encoding of two types: 0 (the root) and 1.
Bytes ReflectionOf(const std::vector<ReflectedField>& root, const std::vector<ReflectedField>& child) {
    Bytes b = {0x80, 1, 0x81, 0};  // types = array 1, rootType = 0
    // Switches to array 1 and adds reference 2 at index 0 and reference 3 at index 1. Array
    // entries carry an index but no key, unlike map entries.
    b.insert(b.end(), {0xFF, 1, 0x80, 0, 2, 0x80, 1, 3});
    // 0 is the root, 1 the types array, and 2 and 3 the two types, so 4 is the first free id. Ids
    // are written as single bytes and must stay at 127 or below to read as plain numbers.
    uint8_t nextRef = 4;
    auto type = [&](uint8_t typeRef, int id, const std::vector<ReflectedField>& fields) {
        const uint8_t arrayRef = nextRef++;
        b.insert(b.end(), {0xFF, typeRef, 0x80, static_cast<uint8_t>(id), 0x81, arrayRef});
        std::vector<uint8_t> fieldRefs;
        b.insert(b.end(), {0xFF, arrayRef});
        // Adds the field references first, while the array's block is open; the second loop then
        // switches to them one by one. Filling a field inside this loop would need a switch back
        // to the array before the next add.
        for (size_t i = 0; i < fields.size(); ++i) {
            fieldRefs.push_back(nextRef++);
            b.insert(b.end(), {0x80, static_cast<uint8_t>(i), fieldRefs.back()});
        }
        for (size_t i = 0; i < fields.size(); ++i) {
            // A field's block holds its name as field 0 and its type as field 1, with the
            // referenced type as field 2 when there is one.
            b.insert(b.end(), {0xFF, fieldRefs[i], 0x80});
            Text(b, fields[i].name);
            b.push_back(0x81);
            Text(b, fields[i].type);
            if (fields[i].referencedType >= 0) b.insert(b.end(), {0x82, static_cast<uint8_t>(fields[i].referencedType)});
        }
    };
    // The order of these calls fixes the reference ids: the root type gets array 4 and fields 5, 6
    // and 7. The malformed-id test relies on this when it patches reference 6, the "leaf" field.
    type(2, 0, root);
    type(3, 1, child);
    return b;
}

// The 1 after "ref" is the type id of the child list, which ties "leaf" to kLeaf.
const std::vector<ReflectedField> kBranch = {{"name", "string"}, {"leaf", "ref", 1}, {"notes", "map:string"}};
const std::vector<ReflectedField> kLeaf = {{"label", "string"}, {"value", "number"}, {"flag", "boolean"}};

TEST(SchemaReflectionTest, DecodesTheServersTypes) {
    auto reflection = DecodeSchemaReflection(ReflectionOf(kBranch, kLeaf));
    ASSERT_EQ(reflection->types->size(), 2u);
    EXPECT_EQ(reflection->rootType, 0);
    const SchemaReflectionType* leaf = reflection->FindType(1);
    ASSERT_NE(leaf, nullptr);
    std::vector<std::string> names;
    for (const auto& f : *leaf->fields) names.push_back(f.name + ":" + f.type);
    EXPECT_EQ(names, (std::vector<std::string>{"label:string", "value:number", "flag:boolean"}));
}

TEST(SchemaReflectionTest, TypeIdsThatAreNoWholeIntAreMalformed) {
    // Each patch sets one id after the types are in place: the root's type (root field 1), the
    // first type's id (reference 2, field 0) and a field's referenced type (reference 6, field 2).
    struct Case {
        const char* name;
        Bytes patch;
    };
    // The patches replace a value in place: the first float64 is 10000000000, the second is 2.5,
    // and the float32 0x7FC00000 is not a number. In C++, converting the first or the last to int
    // without a range check is undefined behaviour.
    const Case cases[] = {
        {"root type past the int range", {0xFF, 0, 0x01, 0xCB, 0x00, 0x00, 0x00, 0x20, 0x5F, 0xA0, 0x02, 0x42}},
        {"fractional type id", {0xFF, 2, 0x00, 0xCB, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40}},
        {"not-a-number referenced type", {0xFF, 6, 0x02, 0xCA, 0x00, 0x00, 0xC0, 0x7F}},
    };
    for (const auto& c : cases) {
        Bytes bytes = ReflectionOf(kBranch, kLeaf);
        // The part before the patch is the same encoding that the test above decodes without
        // error, so the exception must come from the patch.
        bytes.insert(bytes.end(), c.patch.begin(), c.patch.end());
        EXPECT_THROW(DecodeSchemaReflection(bytes), SchemaDecodeError) << c.name;
    }
}

TEST(SchemaReflectionTest, ComparisonFindsEveryKindOfDrift) {
    struct Case {
        const char* name;
        std::vector<ReflectedField> root, child;
        std::vector<std::string> expected;
    };
    // Fields are matched by index, not by name. With "leaf" and "name" swapped, both positions
    // therefore report a name mismatch and a type mismatch, while a pure rename with the same type
    // reports one line. The type lines use the local field name, and the lines come in index
    // order.
    const Case cases[] = {
        {"agreement", kBranch, kLeaf, {}},
        {"child field type",
         kBranch,
         {{"label", "string"}, {"value", "string"}, {"flag", "boolean"}},
         {"Leaf.value: type string on the server, number here"}},
        {"renamed field",
         kBranch,
         {{"label", "string"}, {"amount", "number"}, {"flag", "boolean"}},
         {"Leaf: field 1 is \"amount\" on the server, \"value\" here"}},
        {"fields in another order",
         {{"leaf", "ref", 1}, {"name", "string"}, {"notes", "map:string"}},
         kLeaf,
         {"Branch: field 0 is \"leaf\" on the server, \"name\" here", "Branch.name: type ref on the server, string here",
          "Branch: field 1 is \"name\" on the server, \"leaf\" here", "Branch.leaf: type string on the server, ref here"}},
        {"field missing on the server",
         kBranch,
         {{"label", "string"}, {"value", "number"}},
         {"Leaf: field 2 \"flag\" is unknown to the server"}},
        {"extra server field",
         {{"name", "string"}, {"leaf", "ref", 1}, {"notes", "map:string"}, {"extra", "boolean"}},
         kLeaf,
         {"Branch: server field 3 \"extra\" (boolean) is not declared here"}},
        {"collection element type",
         {{"name", "string"}, {"leaf", "ref", 1}, {"notes", "map", 1}},
         kLeaf,
         {"Branch.notes: type map on the server, map:string here"}},
    };
    for (const auto& c : cases) {
        auto reflection = DecodeSchemaReflection(ReflectionOf(c.root, c.child));
        // Only the descriptor of Branch is passed in, so the differences reported for Leaf show
        // that the comparison follows the "leaf" reference to the child type.
        EXPECT_EQ(CompareSchemaReflection(*reflection, SchemaDescriptorOf<reflection_fixture::Branch>()), c.expected)
            << c.name;
    }
}

}  // namespace
}  // namespace engine
