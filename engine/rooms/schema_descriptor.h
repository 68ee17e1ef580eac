#pragma once
// One descriptor per state class: its fields by wire index with their types, and type-erased
// access to them, built from the class's field list.
//
//   struct Item : engine::Schema {
//       std::string name;                                      // index 0, "string"
//       float count = 0;                                       // index 1, "number"
//       bool broken = false;                                   // index 2, "boolean"
//       std::shared_ptr<Socket> socket = std::make_shared<Socket>();   // 3, "ref"
//       std::shared_ptr<engine::SchemaMap<Item>> parts = ...;  // 4, "map" of Item
//   };
//   ENGINE_SCHEMA(Item, name, count, broken, socket, parts)
//
// The order of the list is the index, and must be the server's declaration order.
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/rooms/schema_types.h"

namespace engine {

enum class SchemaFieldType { String, Number, Boolean, Ref, Map, Array };

struct SchemaDescriptor;

struct SchemaFieldDescriptor {
    uint32_t index = 0;
    std::string name;
    SchemaFieldType type = SchemaFieldType::String;
    // Maps and arrays: String for collections of texts, Ref for collections of instances.
    SchemaFieldType elementType = SchemaFieldType::Ref;
    // Ref fields and collections of instances: the child class (a function, so classes may
    // refer to each other in any order).
    const SchemaDescriptor& (*child)() = nullptr;

    // Access to the field of an instance of the owning class.
    std::string& (*text)(Schema&) = nullptr;
    float& (*number)(Schema&) = nullptr;
    bool& (*boolean)(Schema&) = nullptr;
    std::shared_ptr<SchemaRef> (*get)(const Schema&) = nullptr;
    void (*set)(Schema&, std::shared_ptr<SchemaRef>) = nullptr;
    // Ref: a new child instance; Map/Array: a new empty collection.
    std::shared_ptr<SchemaRef> (*make)() = nullptr;

    bool HoldsReference() const { return type == SchemaFieldType::Ref || IsCollection(); }
    bool IsCollection() const { return type == SchemaFieldType::Map || type == SchemaFieldType::Array; }
    const SchemaDescriptor* Child() const { return child ? &child() : nullptr; }
    // The name the server's type reflection gives this type: "string", "number", "boolean",
    // "ref", "map", "array", or "map:string" / "array:string" for collections of texts.
    std::string TypeName() const;
};

struct SchemaDescriptor {
    std::string name;
    std::vector<SchemaFieldDescriptor> fields;  // fields[i].index == i
    std::shared_ptr<Schema> (*create)() = nullptr;

    const SchemaFieldDescriptor* Field(uint32_t index) const {
        return index < fields.size() ? &fields[index] : nullptr;
    }
    const SchemaFieldDescriptor* FieldNamed(const std::string& fieldName) const;
};

namespace detail {

template <class M>
struct SchemaMemberTraits {
    static constexpr bool supported = false;
};
template <>
struct SchemaMemberTraits<std::string> {
    static constexpr bool supported = true;
    static constexpr SchemaFieldType type = SchemaFieldType::String;
};
template <>
struct SchemaMemberTraits<float> {
    static constexpr bool supported = true;
    static constexpr SchemaFieldType type = SchemaFieldType::Number;
};
template <>
struct SchemaMemberTraits<bool> {
    static constexpr bool supported = true;
    static constexpr SchemaFieldType type = SchemaFieldType::Boolean;
};

template <class E>
constexpr SchemaFieldType ElementTypeOf() {
    if constexpr (std::is_same_v<E, std::string>) {
        return SchemaFieldType::String;
    } else {
        static_assert(std::is_base_of_v<Schema, E>, "collections hold schema classes or std::string");
        return SchemaFieldType::Ref;
    }
}

template <class U>
struct SchemaMemberTraits<std::shared_ptr<U>> {
    static constexpr bool supported = std::is_base_of_v<Schema, U>;
    static constexpr SchemaFieldType type = SchemaFieldType::Ref;
    using Child = U;
};
template <class E>
struct SchemaMemberTraits<std::shared_ptr<SchemaMap<E>>> {
    static constexpr bool supported = true;
    static constexpr SchemaFieldType type = SchemaFieldType::Map;
    static constexpr SchemaFieldType elementType = ElementTypeOf<E>();
    using Element = E;
    using Collection = SchemaMap<E>;
};
template <class E>
struct SchemaMemberTraits<std::shared_ptr<SchemaArray<E>>> {
    static constexpr bool supported = true;
    static constexpr SchemaFieldType type = SchemaFieldType::Array;
    static constexpr SchemaFieldType elementType = ElementTypeOf<E>();
    using Element = E;
    using Collection = SchemaArray<E>;
};

template <class T>
const SchemaDescriptor& DescriptorOfClass();

template <class T, class M, M T::*P>
std::string& TextOf(Schema& s) {
    return static_cast<T&>(s).*P;
}
template <class T, class M, M T::*P>
float& NumberOf(Schema& s) {
    return static_cast<T&>(s).*P;
}
template <class T, class M, M T::*P>
bool& BooleanOf(Schema& s) {
    return static_cast<T&>(s).*P;
}
template <class T, class M, M T::*P>
std::shared_ptr<SchemaRef> GetRef(const Schema& s) {
    return static_cast<const T&>(s).*P;
}
template <class T, class M, M T::*P>
void SetRef(Schema& s, std::shared_ptr<SchemaRef> v) {
    // The decoder checks the child's class before it stores it.
    static_cast<T&>(s).*P = std::static_pointer_cast<typename M::element_type>(std::move(v));
}
template <class C>
std::shared_ptr<SchemaRef> MakeRef() {
    return std::make_shared<C>();
}
template <class C>
std::shared_ptr<Schema> MakeSchema() {
    return std::make_shared<C>();
}

template <class T, class M, M T::*P>
SchemaFieldDescriptor DescribeField(uint32_t index, const char* name) {
    using Traits = SchemaMemberTraits<M>;
    static_assert(Traits::supported,
                  "schema fields are std::string, float, bool, std::shared_ptr<Schema subclass>, "
                  "std::shared_ptr<SchemaMap<...>> or std::shared_ptr<SchemaArray<...>>");
    SchemaFieldDescriptor f;
    f.index = index;
    f.name = name;
    f.type = Traits::type;
    if constexpr (Traits::type == SchemaFieldType::String) {
        f.text = &TextOf<T, M, P>;
    } else if constexpr (Traits::type == SchemaFieldType::Number) {
        f.number = &NumberOf<T, M, P>;
    } else if constexpr (Traits::type == SchemaFieldType::Boolean) {
        f.boolean = &BooleanOf<T, M, P>;
    } else {
        f.get = &GetRef<T, M, P>;
        f.set = &SetRef<T, M, P>;
        if constexpr (Traits::type == SchemaFieldType::Ref) {
            f.child = &DescriptorOfClass<typename Traits::Child>;
            f.make = &MakeRef<typename Traits::Child>;
        } else {
            f.elementType = Traits::elementType;
            if constexpr (Traits::elementType == SchemaFieldType::Ref) {
                f.child = &DescriptorOfClass<typename Traits::Element>;
            }
            f.make = &MakeRef<typename Traits::Collection>;
        }
    }
    return f;
}

template <class T>
SchemaDescriptor BuildSchemaDescriptor() {
    static_assert(std::is_base_of_v<Schema, T>, "state classes derive from engine::Schema");
    static_assert(boost::describe::has_describe_members<T>::value, "list the class's fields with ENGINE_SCHEMA");
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    // Six bits of the operation byte carry the index.
    static_assert(boost::mp11::mp_size<Members>::value <= 64, "a schema class has at most 64 fields");
    SchemaDescriptor d;
    d.name = EngineSchemaName(static_cast<const T*>(nullptr));
    d.create = &MakeSchema<T>;
    boost::mp11::mp_for_each<Members>([&](auto member) {
        using D = decltype(member);
        using M = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;
        d.fields.push_back(DescribeField<T, M, D::pointer>(static_cast<uint32_t>(d.fields.size()), D::name));
    });
    return d;
}

template <class T>
const SchemaDescriptor& DescriptorOfClass() {
    static const SchemaDescriptor descriptor = BuildSchemaDescriptor<T>();
    return descriptor;
}

}  // namespace detail

template <class T>
const SchemaDescriptor& SchemaDescriptorOf() {
    return detail::DescriptorOfClass<T>();
}

const char* ToString(SchemaFieldType type);

}  // namespace engine

// Lists a state class's fields in wire order (index 0 first). Use at the class's namespace scope.
#define ENGINE_SCHEMA(T, ...)                                                      \
    BOOST_DESCRIBE_STRUCT(T, (), (__VA_ARGS__))                                    \
    [[maybe_unused]] inline const char* EngineSchemaName(const T*) { return #T; }
