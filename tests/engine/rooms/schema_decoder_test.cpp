/*
 * Feeds hand-built byte frames to SchemaDecoder and checks the object tree that results, together
 * with the decoder's reference counts. The fixture types declare a root with primitive fields,
 * single children and maps, and B() joins operation bytes and short texts into a frame. A Fixture
 * ties one Tree to one decoder, so frames decoded in turn build on the same state and reference
 * ids stay known from frame to frame. Reference 0 is the root, which is where a frame starts until
 * a SWITCH byte names another id.
 */
#include "engine/rooms/schema_decoder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace fixture {

struct Leaf : engine::Schema {
    std::string label;
    float value = 0;
    bool flag = false;
};
// The order of the names sets the wire index: label 0, value 1, flag 2. Frames below address
// fields by these numbers, so reordering them changes what the bytes mean.
ENGINE_SCHEMA(Leaf, label, value, flag)

struct Branch : engine::Schema {
    std::string name;
    // Starts null, unlike the leaf of Tree, so a test can tell a Branch that was never given a
    // leaf.
    std::shared_ptr<Leaf> leaf;
};
ENGINE_SCHEMA(Branch, name, leaf)

struct Tree : engine::Schema {
    std::string title;                                                                   // 0
    std::shared_ptr<Leaf> leaf = std::make_shared<Leaf>();                               // 1
    std::shared_ptr<engine::SchemaMap<Branch>> branches = std::make_shared<engine::SchemaMap<Branch>>();  // 2
    std::shared_ptr<engine::SchemaMap<std::string>> tags = std::make_shared<engine::SchemaMap<std::string>>();  // 3
    float count = 0;                                                                     // 4
    // Null until a frame adds it, so a non-null value shows that the decoder created the instance
    // itself.
    std::shared_ptr<Branch> other;                                                       // 5
};
ENGINE_SCHEMA(Tree, title, leaf, branches, tags, count, other)

}  // namespace fixture

namespace engine {
namespace {

using fixture::Branch;
using fixture::Leaf;
using fixture::Tree;
using Bytes = std::vector<uint8_t>;

// Builds a fixture from byte runs and texts (each text as a fixstr).
struct Part {
    // Takes ints so that expressions such as ADD | 4 need no cast at the call; only the low eight
    // bits of a value are kept.
    Part(std::initializer_list<int> b) {
        for (int v : b) bytes.push_back(static_cast<uint8_t>(v));
    }
    // The length shares the prefix byte, so texts must stay at 31 bytes or fewer: "abc" gives A3
    // 61 62 63, while a length of 32 would give A0, the prefix of an empty string.
    Part(const char* text) {
        const std::string s(text);
        bytes.push_back(static_cast<uint8_t>(0xA0 | s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    Bytes bytes;
};
// Parts are joined with no separator, so their borders mean nothing to the decoder and a part may
// end one operation and begin the next.
Bytes B(std::initializer_list<Part> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    return out;
}

// On a schema object the operation sits in the top two bits and the field index in the low six, so
// ADD | 4 is 0x84. In a map the operation is a byte of its own, followed by the entry index; CLEAR
// takes no index. SWITCH is followed by a reference id.
constexpr int ADD = 0x80, REPLACE = 0x00, DELETE = 0x40, DELETE_AND_ADD = 0xC0, CLEAR = 0x0A, SWITCH = 0xFF;

struct Fixture {
    // Must be declared before decoder, because members are initialised in declaration order and
    // For() receives this pointer.
    std::shared_ptr<Tree> tree = std::make_shared<Tree>();
    SchemaDecoder decoder = SchemaDecoder::For(tree);
    void Decode(const Bytes& b) { decoder.Decode(b); }
};

std::vector<std::string> KeysOf(const SchemaMapBase& m) { return m.Keys(); }

TEST(SchemaDecoderTest, FieldOperationsOnPrimitives) {
    struct Case {
        const char* name;
        std::vector<Bytes> frames;
        std::string title;
        float count;
    };
    // 0x2A is the one-byte number 42. The eight bytes after 0xCB are a little-endian float64,
    // 0x3FF8000000000000, which is 1.5. DELETE carries no value, so two deletes take just two
    // bytes.
    const Case cases[] = {
        {"add", {B({{ADD | 0}, "abc", {ADD | 4, 0x2A}})}, "abc", 42},
        {"replace", {B({{ADD | 0}, "abc"}), B({{REPLACE | 0}, "xy", {REPLACE | 4, 0xCB, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}})}, "xy", 1.5f},
        {"delete resets to the default", {B({{ADD | 0}, "abc", {ADD | 4, 7}}), B({{DELETE | 0, DELETE | 4}})}, "", 0},
        {"delete and add", {B({{ADD | 0}, "abc"}), B({{DELETE_AND_ADD | 0}, "new"})}, "new", 0},
        {"unset fields keep their defaults", {B({{ADD | 4, 3}})}, "", 3},
    };
    for (const auto& c : cases) {
        Fixture f;
        for (const auto& frame : c.frames) f.Decode(frame);
        EXPECT_EQ(f.tree->title, c.title) << c.name;
        EXPECT_EQ(f.tree->count, c.count) << c.name;
    }
}

TEST(SchemaDecoderTest, NumbersAreHeldAsSinglePrecision) {
    Fixture f;
    // A float64 on the wire lands in the declared float field as the float nearest to it.
    f.Decode(B({{ADD | 4, 0xCB, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}}));
    // Comparing with 0.1f matters: a field that kept the double 0.1 would compare unequal, since
    // 0.1f widens to about 0.1000000015.
    EXPECT_EQ(f.tree->count, 0.1f);
}

TEST(SchemaDecoderTest, ChildReferenceIsCreatedFilledAndReused) {
    Fixture f;
    // Root field 1 = new Leaf ref 5; then the block of ref 5.
    f.Decode(B({{ADD | 1, 5, SWITCH, 5, ADD | 0}, "hp", {ADD | 1, 0xD0, 0x9C, ADD | 2, 1}}));
    const Leaf* leaf = f.tree->leaf.get();
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->RefId(), 5u);
    EXPECT_EQ(leaf->label, "hp");
    // 0xD0 marks an int8, and 0x9C is 156 unsigned, so 156 - 256 = -100.
    EXPECT_EQ(leaf->value, -100);
    EXPECT_TRUE(leaf->flag);
    EXPECT_EQ(f.decoder.ReferenceCount(5), 1);

    // The first patch after joining re-adds what is known: same instance, still one holder.
    f.Decode(B({{ADD | 1, 5, SWITCH, 5, REPLACE | 1, 9}}));
    EXPECT_EQ(f.tree->leaf.get(), leaf);
    EXPECT_EQ(leaf->value, 9);
    // Counting the repeated add would give 2, and one later delete would then not be enough to
    // free the leaf.
    EXPECT_EQ(f.decoder.ReferenceCount(5), 1);
}

TEST(SchemaDecoderTest, ChildWithoutBlockKeepsDefaultsAndTypeIdIsSkipped) {
    Fixture f;
    // 0xD5 + type id follows an added reference of a subclass; it is read and ignored.
    f.Decode(B({{ADD | 5, 3, 0xD5, 2, ADD | 4, 8}}));
    ASSERT_NE(f.tree->other, nullptr);
    EXPECT_EQ(f.tree->other->name, "");
    EXPECT_EQ(f.tree->other->leaf, nullptr);
    // Shows that reading resumed at the right byte. Left unread, 0xD5 would look like
    // DELETE_AND_ADD on field 21, which Tree does not have.
    EXPECT_EQ(f.tree->count, 8);
}

TEST(SchemaDecoderTest, ReplacedAndDeletedChildrenAreFreedWithTheirOwnChildren) {
    Fixture f;
    // other = Branch 3 whose leaf is Leaf 4.
    f.Decode(B({{ADD | 5, 3, SWITCH, 3, ADD | 0}, "b", {ADD | 1, 4, SWITCH, 4, ADD | 0}, "l"}));
    ASSERT_TRUE(f.decoder.IsTracked(3));
    ASSERT_TRUE(f.decoder.IsTracked(4));
    // A weak_ptr watches the old Branch without holding it; a shared_ptr here would keep it alive
    // and defeat the expired() check.
    std::weak_ptr<Branch> old = f.tree->other;

    // Putting reference 6 in the field drops the only holder of 3, and letting go of Branch 3 in
    // turn drops the only holder of Leaf 4.
    f.Decode(B({{ADD | 5, 6}}));
    EXPECT_FALSE(f.decoder.IsTracked(3));
    EXPECT_FALSE(f.decoder.IsTracked(4));
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(f.decoder.ReferenceCount(6), 1);

    f.Decode(B({{DELETE | 5}}));
    EXPECT_EQ(f.tree->other, nullptr);
    EXPECT_FALSE(f.decoder.IsTracked(6));
}

TEST(SchemaDecoderTest, MapOperations) {
    struct Case {
        const char* name;
        std::vector<Bytes> frames;
        std::vector<std::string> keys;
        std::vector<std::string> values;
    };
    // Sets field 3 to map 1, switches to it and adds index 0 as "a" = "x" and index 1 as "b" =
    // "y".
    const Bytes addTwo = B({{ADD | 3, 1, SWITCH, 1, ADD, 0}, "a", "x", {ADD, 1}, "b", "y"});
    // The key travels with ADD and DELETE_AND_ADD, while REPLACE and DELETE rely on the index
    // alone. The key "0" stays last although it looks numeric, and after CLEAR an add may use
    // index 5 without 0 to 4 being filled.
    const Case cases[] = {
        {"add keeps insertion order", {addTwo, B({{SWITCH, 1, ADD, 2}, "0", "z"})}, {"a", "b", "0"}, {"x", "y", "z"}},
        {"replace names the entry by index", {addTwo, B({{SWITCH, 1, REPLACE, 0}, "X"})}, {"a", "b"}, {"X", "y"}},
        {"delete by index", {addTwo, B({{SWITCH, 1, DELETE, 0}})}, {"b"}, {"y"}},
        {"delete and add keeps the place", {addTwo, B({{SWITCH, 1, DELETE_AND_ADD, 0}, "a", "w"})}, {"a", "b"}, {"w", "y"}},
        {"clear", {addTwo, B({{SWITCH, 1, CLEAR, ADD, 5}, "c", "v"})}, {"c"}, {"v"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        for (const auto& frame : c.frames) f.Decode(frame);
        EXPECT_EQ(KeysOf(*f.tree->tags), c.keys) << c.name;
        std::vector<std::string> values;
        for (auto [key, value] : *f.tree->tags) values.push_back(value);
        EXPECT_EQ(values, c.values) << c.name;
    }
}

TEST(SchemaDecoderTest, HighestReferenceIdIsAnOrdinaryId) {
    // A map under id 0xFFFFFFFF, then replaced by a map under id 7: the new map starts empty.
    Fixture f;
    // 0xCE introduces a four-byte unsigned number, so the id takes five bytes both in the field
    // and after SWITCH.
    f.Decode(B({{ADD | 3, 0xCE, 0xFF, 0xFF, 0xFF, 0xFF, SWITCH, 0xCE, 0xFF, 0xFF, 0xFF, 0xFF, ADD, 0}, "old", "x"}));
    EXPECT_EQ(f.tree->tags->RefId(), 0xFFFFFFFFu);
    EXPECT_EQ(f.decoder.ReferenceCount(0xFFFFFFFFu), 1);
    // Holding the first map keeps its address from being reused, which makes the inequality below
    // meaningful, and lets the test see that its entries outlive the decoder's tracking.
    const auto first = f.tree->tags;
    f.Decode(B({{ADD | 3, 7, SWITCH, 7, ADD, 0}, "new", "y"}));
    EXPECT_EQ(KeysOf(*f.tree->tags), std::vector<std::string>{"new"});
    EXPECT_NE(f.tree->tags, first);
    EXPECT_EQ(f.tree->tags->RefId(), 7u);
    EXPECT_FALSE(f.decoder.IsTracked(0xFFFFFFFFu));
    EXPECT_EQ(KeysOf(*first), std::vector<std::string>{"old"});
}

TEST(SchemaDecoderTest, MapOfInstancesCountsAndFreesEntries) {
    Fixture f;
    // branches = map 2 with "p1" -> Branch 3 (leaf = Leaf 4) and "p2" -> Branch 5.
    f.Decode(B({{ADD | 2, 2, SWITCH, 2, ADD, 0}, "p1", {3, ADD, 1}, "p2", {5},
                {SWITCH, 3, ADD | 0}, "one", {ADD | 1, 4}, {SWITCH, 5, ADD | 0}, "two"}));
    // In the frame above, the byte after each key is the reference id stored in that entry; the
    // blocks that fill 3 and 5 come only after the map's block.
    ASSERT_EQ(f.tree->branches->size(), 2u);
    EXPECT_EQ(f.tree->branches->Find("p1")->name, "one");
    EXPECT_EQ(f.tree->branches->Find("p2")->name, "two");
    EXPECT_EQ(f.tree->branches->Find("p3"), nullptr);

    f.Decode(B({{SWITCH, 2, DELETE, 0}}));
    EXPECT_EQ(KeysOf(*f.tree->branches), std::vector<std::string>{"p2"});
    EXPECT_FALSE(f.decoder.IsTracked(3));
    EXPECT_FALSE(f.decoder.IsTracked(4));
    EXPECT_TRUE(f.decoder.IsTracked(5));

    f.Decode(B({{SWITCH, 2, CLEAR}}));
    EXPECT_TRUE(f.tree->branches->empty());
    EXPECT_FALSE(f.decoder.IsTracked(5));
    // CLEAR releases the entries but not the map, which the branches field of the root still
    // holds.
    EXPECT_TRUE(f.decoder.IsTracked(2));
}

TEST(SchemaDecoderTest, InstanceMovedBetweenEntriesInOneFrameSurvives) {
    Fixture f;
    f.Decode(B({{ADD | 2, 2, SWITCH, 2, ADD, 0}, "from", {3, SWITCH, 3, ADD | 0}, "kept"}));
    // Delete "from", then add "to" holding the same instance: it is not freed at the end.
    f.Decode(B({{SWITCH, 2, DELETE, 0, ADD, 1}, "to", {3}}));
    ASSERT_NE(f.tree->branches->Find("to"), nullptr);
    // The second frame sends no block for reference 3, so the name can only come from the instance
    // that was already there. The count goes from 1 to 0 and back to 1 within one Decode call.
    EXPECT_EQ(f.tree->branches->Find("to")->name, "kept");
    EXPECT_EQ(f.decoder.ReferenceCount(3), 1);
}

TEST(SchemaDecoderTest, ReferenceHeldTwiceStaysUntilBothLetGo) {
    Fixture f;
    f.Decode(B({{ADD | 2, 2, SWITCH, 2, ADD, 0}, "a", {3, ADD, 1}, "b", {3}}));
    // The count is per holder, not per instance: two entries of the same map count as two.
    EXPECT_EQ(f.decoder.ReferenceCount(3), 2);
    EXPECT_EQ(f.tree->branches->Find("a"), f.tree->branches->Find("b"));
    f.Decode(B({{SWITCH, 2, DELETE, 0}}));
    EXPECT_EQ(f.decoder.ReferenceCount(3), 1);
    // Indices do not shift on delete: "b" is still entry 1 after entry 0 has gone.
    f.Decode(B({{SWITCH, 2, DELETE, 1}}));
    EXPECT_FALSE(f.decoder.IsTracked(3));
}

TEST(SchemaDecoderTest, UnknownStructuresAreSkippedToTheNextKnownOne) {
    struct Case {
        const char* name;
        Bytes frame;
    };
    // In the second frame 0xFF 0x33 looks like a switch, but 51 is no known id, so the skip runs
    // on to SWITCH, 0. The add of 7 to count is then read normally.
    const Case cases[] = {
        // Reference 9 was never added; its block is skipped, the root block after it applies.
        {"unknown reference", B({{SWITCH, 9, ADD | 0}, "junk", {SWITCH, 0, ADD | 4, 7}})},
        // Field 40 is not declared on the root: skip to the next switch that names a known id.
        {"unknown field index", B({{ADD | 40, 0xFF, 0x33, 0xCC, 0x10, SWITCH, 0, ADD | 4, 7}})},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Decode(c.frame);
        EXPECT_EQ(f.tree->count, 7) << c.name;
        EXPECT_EQ(f.tree->title, "") << c.name;
        // One skipped stretch counts once, even when it contains a switch to an unknown id.
        EXPECT_EQ(f.decoder.SkippedCount(), 1) << c.name;
    }
}

TEST(SchemaDecoderTest, UndecodableFramesThrow) {
    struct Case {
        const char* name;
        Bytes frame;
    };
    // These differ from the skipped cases above: the input ends early, an operation in a known map
    // is invalid, an index has no entry, or an id already bound to one class or collection is
    // claimed as another. For instance, id 3 is first a Branch through field 5 and then a Leaf
    // through field 1.
    const Case cases[] = {
        {"truncated string", B({{ADD | 0, 0xA4, 'a'}})},
        {"field without value", B({{ADD | 4}})},
        {"unknown collection operation", B({{ADD | 3, 1, SWITCH, 1, 0x33, 0}})},
        {"replace of an entry never added", B({{ADD | 3, 1, SWITCH, 1, REPLACE, 4}, "x"})},
        {"reference reused as another class", B({{ADD | 5, 3, ADD | 1, 3}})},
        {"collection reused as a reference", B({{ADD | 3, 1, ADD | 5, 1}})},
        {"switch without id", B({{SWITCH}})},
    };
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_THROW(f.Decode(c.frame), SchemaDecodeError) << c.name;
    }
}

TEST(SchemaDecoderTest, DescriptorListsFieldsInDeclaredOrderWithWireTypes) {
    const SchemaDescriptor& d = SchemaDescriptorOf<Tree>();
    EXPECT_EQ(d.name, "Tree");
    std::vector<std::string> fields;
    for (const auto& field : d.fields) fields.push_back(std::to_string(field.index) + " " + field.name + " " + field.TypeName());
    EXPECT_EQ(fields, (std::vector<std::string>{"0 title string", "1 leaf ref", "2 branches map", "3 tags map:string",
                                                "4 count number", "5 other ref"}));
    // For a map of instances the child descriptor is that of the element type; a map of strings
    // has none.
    EXPECT_EQ(d.fields[2].Child(), &SchemaDescriptorOf<Branch>());
    EXPECT_EQ(d.fields[3].Child(), nullptr);
}

}  // namespace
}  // namespace engine
