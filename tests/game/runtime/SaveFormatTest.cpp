// The value texts of the save format, written and read back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/runtime/QarnoSerializier.h"
#include "game/runtime/SaveCodec.h"

namespace game {
namespace {

// Registered below as a plain enumeration: a value with a name in the table is written as that
// name, and one without, such as Colour(7), as its digits in quotes, "7".
enum class Colour : int32_t { Red = 0, Green = 1, Blue = 2 };
inline constexpr engine::EnumEntry<Colour> kColourNames[] = {
    {Colour::Red, "Red"}, {Colour::Green, "Green"}, {Colour::Blue, "Blue"}};
// The unnamed argument serves only to pick the overload by its type. The span stays valid after
// the call because the table it views has static storage.
constexpr std::span<const engine::EnumEntry<Colour>> EnumMembers(Colour) { return kColourNames; }

// The members are separate bits (1, 2, 4) so that values can be combined. None is a real entry
// with value 0, which lets an empty set be written as "None" instead of as an empty text.
enum class Parts : int32_t { None = 0, Head = 1, Body = 2, Legs = 4 };
inline constexpr engine::EnumEntry<Parts> kPartsNames[] = {
    {Parts::None, "None"}, {Parts::Head, "Head"}, {Parts::Body, "Body"}, {Parts::Legs, "Legs"}};
constexpr std::span<const engine::EnumEntry<Parts>> EnumMembers(Parts) { return kPartsNames; }

struct Progress {
    bool isDone = false;
    int32_t achiveCounter = 0;
    int32_t achiveTarget = 0;
    bool operator==(const Progress&) const = default;
    // One description serves whatever visitor is passed in. The order of the calls is the order of
    // the members in the written text, and the strings are the keys looked for on reading, so
    // changing either changes the format the tests below spell out.
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("isDone", &Progress::isDone);
        v.Field("achiveCounter", &Progress::achiveCounter);
        v.Field("achiveTarget", &Progress::achiveTarget);
    }
};

struct Base {
    // The virtual destructor makes the type polymorphic, which the dynamic_cast in
    // EveryKindReadsBack needs in order to tell a Derived from a Base behind a Base pointer.
    virtual ~Base() = default;
    int32_t baseValue = 1;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("baseValue", &Base::baseValue);
    }
};

struct Derived : Base {
    std::string name = "d";
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("name", &Derived::name);
        Base::DescribeFields(v);  // inherited members follow the record's own
    }
};

// Both members can hold the same record, so one object may be reached by several paths, or even by
// a path from itself. That is what brings the "$id" and "$ref" marks into the text.
struct Node {
    int32_t id = 0;
    std::shared_ptr<Node> next;
    std::vector<std::shared_ptr<Node>> links;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("id", &Node::id);
        v.Field("next", &Node::next);
        v.Field("links", &Node::links);
    }
};

// Gathers the member kinds whose text depends on more than their own value: a pointer whose object
// may be of a derived type, a value of any registered type, one that may be absent, an array of
// fixed length and an enumeration.
struct Holder {
    std::shared_ptr<Base> item;
    ObjectValue anything;
    std::optional<int32_t> maybe;
    std::array<int32_t, 3> fixed{};
    Colour colour = Colour::Red;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("item", &Holder::item);
        v.Field("anything", &Holder::anything);
        v.Field("maybe", &Holder::maybe);
        v.Field("fixed", &Holder::fixed);
        v.Field("colour", &Holder::colour);
    }
};

GAME_SAVE_NAMED(Colour);
GAME_SAVE_TYPE(Colour, "SaveFormatTest+Colour");
GAME_SAVE_NAMED(Parts);
// Registered as flags, unlike Colour: a combined value is split into the names of its bits, so
// Parts(5) becomes "Head,Legs".
GAME_SAVE_FLAGS(Parts, "SaveFormatTest+Parts");
GAME_SAVE_NAMED(Progress);
GAME_SAVE_TYPE(Progress, "SaveFormatTest+Progress");
GAME_SAVE_NAMED(Base);
GAME_SAVE_TYPE(Base, "SaveFormatTest+Base");
GAME_SAVE_NAMED(Derived);
// The extra argument names the base type. It is what lets a Derived stand in a member declared as
// a pointer to Base; Progress is registered without it and is refused there.
GAME_SAVE_TYPE(Derived, "SaveFormatTest+Derived", Base);
GAME_SAVE_NAMED(Node);
GAME_SAVE_TYPE(Node, "SaveFormatTest+Node");
GAME_SAVE_NAMED(Holder);
GAME_SAVE_TYPE(Holder, "SaveFormatTest+Holder");

// In the expected texts this follows a system type's name only inside the argument list of a
// dictionary type. Plain values and arrays are named without it, as in "System.Int32[]".
const std::string kSystem = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// T comes from the argument, and the recorded type follows from T. That is why the callers spell
// out casts such as int64_t(5): the number alone would not choose between "System.Int32" and
// "System.Int64".
template <class T>
std::string Text(const T& v) {
    return QarnoSerializier::JSONSerialize(v);
}

TEST(SaveFormat, PlainValuesRecordTheirType) {
    // Each pair holds the text produced and the text expected. A whole float keeps a decimal point
    // (1.0), and 0.1f is written as 0.1 and not with the digits of its widened double. Parts(5) is
    // 1 + 4, hence "Head,Legs"; Parts(8) matches no bit in the table and falls back to "8".
    const std::pair<std::string, std::string> cases[] = {
        {Text(true), R"({"$content":true,"$type":"System.Boolean"})"},
        {Text(int32_t(5)), R"({"$content":5,"$type":"System.Int32"})"},
        {Text(int64_t(5)), R"({"$content":5,"$type":"System.Int64"})"},
        {Text(int16_t(-3)), R"({"$content":-3,"$type":"System.Int16"})"},
        {Text(uint8_t(200)), R"({"$content":200,"$type":"System.Byte"})"},
        {Text(uint64_t(18446744073709551615u)), R"({"$content":18446744073709551615,"$type":"System.UInt64"})"},
        {Text(1.f), R"({"$content":1.0,"$type":"System.Single"})"},
        {Text(0.1f), R"({"$content":0.1,"$type":"System.Single"})"},
        {Text(0.5), R"({"$content":0.5,"$type":"System.Double"})"},
        {Text(std::string("abc")), R"({"$content":"abc","$type":"System.String"})"},
        {Text(Colour::Green), R"({"$content":"Green","$type":"SaveFormatTest+Colour"})"},
        {Text(Parts(5)), R"({"$content":"Head,Legs","$type":"SaveFormatTest+Parts"})"},
        {Text(Parts::None), R"({"$content":"None","$type":"SaveFormatTest+Parts"})"},
        {Text(Parts(8)), R"({"$content":"8","$type":"SaveFormatTest+Parts"})"},
        {Text(Colour(7)), R"({"$content":"7","$type":"SaveFormatTest+Colour"})"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(SaveFormat, RecordsListTheirMembersThenTheBaseThenTheType) {
    // A record at the root has its members directly in the outer object, with "$type" after them,
    // and needs no "$content" around it as a plain value does.
    EXPECT_EQ(Text(Progress{false, 3, 10}),
              R"({"isDone":false,"achiveCounter":3,"achiveTarget":10,"$type":"SaveFormatTest+Progress"})");
    EXPECT_EQ(Text(Derived{}), R"({"name":"d","baseValue":1,"$type":"SaveFormatTest+Derived"})");
}

TEST(SaveFormat, ArraysAndMaps) {
    const std::string intName = "System.Int32, " + kSystem, stringName = "System.String, " + kSystem;
    // The key type decides the shape of a map. Text and enumeration keys become member names,
    // escaped where needed (b" is written b\"), while integer keys give a "$content" list of Key
    // and Value pairs. An empty integer-keyed map has no "$content" at all, though an empty array
    // keeps its "[]". Array elements carry no "$type", since the array's own type already names
    // it.
    const std::pair<std::string, std::string> cases[] = {
        {Text(std::vector<int32_t>{1, 2}), R"({"$content":[1,2],"$type":"System.Int32[]"})"},
        {Text(std::vector<int32_t>{}), R"({"$content":[],"$type":"System.Int32[]"})"},
        {Text(std::vector<Progress>{{true, 1, 2}}),
         R"({"$content":[{"isDone":true,"achiveCounter":1,"achiveTarget":2}],"$type":"SaveFormatTest+Progress[]"})"},
        {Text(std::map<std::string, int32_t>{{"a", 1}, {"b\"", 2}}),
         R"({"a":1,"b\"":2,"$type":"System.Collections.Generic.Dictionary`2[[)" + stringName + "],[" + intName + "]]\"}"},
        {Text(std::map<int32_t, std::string>{{1, "x"}}),
         R"({"$content":[{"Key":1,"Value":"x"}],"$type":"System.Collections.Generic.Dictionary`2[[)" + intName +
             "],[" + stringName + "]]\"}"},
        {Text(std::map<int32_t, int32_t>{}),
         R"({"$type":"System.Collections.Generic.Dictionary`2[[)" + intName + "],[" + intName + "]]\"}"},
        {Text(std::map<Colour, bool>{{Colour::Blue, true}}),
         R"({"Blue":true,"$type":"System.Collections.Generic.Dictionary`2[[SaveFormatTest+Colour, Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null],[System.Boolean, )" +
             kSystem + "]]\"}"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(SaveFormat, MembersCarryATypeOnlyWhereTheDeclaredTypeDoesNotTellIt) {
    Holder h;
    // The object is exactly of the declared type, so it is written without "$type". The member
    // `anything` declares no particular type, so even a plain 5 needs its wrapper there.
    h.item = std::make_shared<Base>();
    h.anything = BoxValue(int32_t(5));
    EXPECT_EQ(Text(h), R"({"item":{"baseValue":1},"anything":{"$content":5,"$type":"System.Int32"},)"
                       R"("maybe":null,"fixed":[0,0,0],"colour":"Red","$type":"SaveFormatTest+Holder"})");
    // Now the object's type differs from the declared Base, so "$type" appears inside the item.
    // Without it a reader could only build a Base and would lose the name.
    h.item = std::make_shared<Derived>();
    h.anything = BoxValue(Progress{true, 0, 1});
    h.maybe = 3;
    h.colour = Colour::Blue;
    EXPECT_EQ(Text(h), R"({"item":{"name":"d","baseValue":1,"$type":"SaveFormatTest+Derived"},)"
                       R"("anything":{"isDone":true,"achiveCounter":0,"achiveTarget":1,"$type":"SaveFormatTest+Progress"},)"
                       R"("maybe":3,"fixed":[0,0,0],"colour":"Blue","$type":"SaveFormatTest+Holder"})");
    // The same Holder is used throughout, so `maybe` and `colour` still hold 3 and Blue from the
    // step before. An empty pointer and an empty universal value are both written as a bare null.
    h.item = nullptr;
    h.anything = ObjectValue();
    EXPECT_EQ(Text(h), R"({"item":null,"anything":null,"maybe":3,"fixed":[0,0,0],"colour":"Blue","$type":"SaveFormatTest+Holder"})");
}

TEST(SaveFormat, SharedRecordsAreWrittenOnceAndReferred) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    b->id = 1;
    a->next = b;
    a->links = {b, b};
    // Only a record met more than once gets an "$id", and it stands ahead of the record's members,
    // so the writer has to know of the later uses before it writes the first. Here b is reached
    // three times and becomes "0"; the root is reached once and has none.
    EXPECT_EQ(Text(a), R"({"id":0,"next":{"$id":"0","id":1,"next":null,"links":[]},)"
                       R"("links":[{"$ref":"0"},{"$ref":"0"}],"$type":"SaveFormatTest+Node"})");

    // Ids follow the order in which the shared records are first met: the root now takes "0", and
    // b, which had "0" above, moves to "1".
    b->next = a;  // a cycle through the root
    const std::string cyclic = Text(a);
    EXPECT_EQ(cyclic, R"({"$id":"0","id":0,"next":{"$id":"1","id":1,"next":{"$ref":"0"},"links":[]},)"
                      R"("links":[{"$ref":"1"},{"$ref":"1"}],"$type":"SaveFormatTest+Node"})");
    // Opens the cycle again once its text has been taken. While a and b own each other, neither
    // count can reach zero and both nodes would outlive the test.
    b->next = nullptr;

    // Read back, the reference that would close the cycle is none (a cycle of shared records
    // could never be freed); the shared one stays shared.
    engine::LogCapture log;
    // The capture has to exist before this call, since the warning checked further down is logged
    // during the read.
    auto read = QarnoSerializier::JSONDeserialize<std::shared_ptr<Node>>(cyclic);
    ASSERT_TRUE(read && read->next);
    EXPECT_EQ(read->next->id, 1);
    EXPECT_EQ(read->next->next, nullptr);
    ASSERT_EQ(read->links.size(), 2u);
    // Comparing shared pointers compares addresses, so this holds only if each "$ref" gave back
    // the very object built for `next`, not an equal copy.
    EXPECT_EQ(read->links[0], read->next);
    EXPECT_EQ(read->links[1], read->next);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a reference back to the enclosing record \"0\" would make a cycle"));
    // As a stored value of the universal type as well.
    const ObjectValue boxed = QarnoSerializier::JSONDeserialize(cyclic);
    // No type is given to the read, so the root's "$type" alone decides that a Node is built. The
    // back reference is dropped on this path too.
    ASSERT_NE(boxed.AsShared<Node>(), nullptr);
    EXPECT_EQ(boxed.AsShared<Node>()->next->next, nullptr);
}

// The value is read back as the same T it was written from, so a case passes only if the writer
// and the reader agree on that type's name and shape.
template <class T>
T RoundTrip(const T& v) {
    return QarnoSerializier::JSONDeserialize<T>(QarnoSerializier::JSONSerialize(v));
}

TEST(SaveFormat, EveryKindReadsBack) {
    EXPECT_EQ(RoundTrip(true), true);
    EXPECT_EQ(RoundTrip(int32_t(-7)), -7);
    EXPECT_EQ(RoundTrip(int64_t(131000000000000000)), 131000000000000000);
    EXPECT_EQ(RoundTrip(0.1f), 0.1f);
    EXPECT_EQ(RoundTrip(0.1), 0.1);
    // A quote, a backslash, a line break and a control character: none of them may stand unescaped
    // inside a JSON string.
    EXPECT_EQ(RoundTrip(std::string("a\"\\\n\x01")), "a\"\\\n\x01");
    EXPECT_EQ(RoundTrip(Colour::Blue), Colour::Blue);
    // 7 is Head, Body and Legs together, so the reader has to split the list of names and join the
    // bits again.
    EXPECT_EQ(RoundTrip(Parts(7)), Parts(7));
    EXPECT_EQ(RoundTrip(Progress{true, 3, 10}), (Progress{true, 3, 10}));
    EXPECT_EQ(RoundTrip(std::vector<std::string>{"x", ""}), (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(RoundTrip(std::vector<bool>{true, false}), (std::vector<bool>{true, false}));
    EXPECT_EQ(RoundTrip(std::map<int32_t, float>{{3, 1.5f}, {-1, 0.f}}), (std::map<int32_t, float>{{3, 1.5f}, {-1, 0.f}}));
    EXPECT_EQ(RoundTrip(std::map<Colour, int32_t>{{Colour::Green, 4}}), (std::map<Colour, int32_t>{{Colour::Green, 4}}));
    EXPECT_EQ(RoundTrip(std::optional<int32_t>()), std::nullopt);
    EXPECT_TRUE(std::isinf(RoundTrip(std::numeric_limits<float>::infinity())));

    Holder h;
    h.item = std::make_shared<Derived>();
    // The cast is valid because the item was made as a Derived just above; `name` cannot be
    // reached through the declared Base.
    static_cast<Derived&>(*h.item).name = "x";
    h.item->baseValue = 9;
    h.anything = BoxValue(std::vector<int32_t>{4, 5});
    h.maybe = 2;
    h.fixed = {1, 2, 3};
    const Holder back = RoundTrip(h);
    auto* derived = dynamic_cast<Derived*>(back.item.get());
    // Stops the test before the pointer is used. A null here means the item came back as a plain
    // Base, or not at all.
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->name, "x");
    EXPECT_EQ(derived->baseValue, 9);
    ASSERT_NE(back.anything.As<std::vector<int32_t>>(), nullptr);
    EXPECT_EQ(*back.anything.As<std::vector<int32_t>>(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(back.maybe, 2);
    EXPECT_EQ(back.fixed, (std::array<int32_t, 3>{1, 2, 3}));
}

TEST(SaveFormat, TheUniversalObjectTypeBuildsOnlyRegisteredTypes) {
    // These texts are well-formed, so none may throw: what cannot be built gives a null value. A
    // type name is needed but not enough, because the content must fit it as well; "abc" is no
    // Int32 and "Purple" no Colour. A "$ref" with no record to point at also gives null.
    const struct {
        const char* text;
        const char* type;  // nullptr: no value
    } cases[] = {
        {R"({"$content":5,"$type":"System.Int32"})", "System.Int32"},
        {R"({"$content":[1],"$type":"System.Int64[]"})", "System.Int64[]"},
        {R"({"isDone":true,"$type":"SaveFormatTest+Progress"})", "SaveFormatTest+Progress"},
        {R"({"$content":"Green","$type":"SaveFormatTest+Colour"})", "SaveFormatTest+Colour"},
        {"null", nullptr},
        {"5", nullptr},  // a plain value has no type to build
        {R"("abc")", nullptr},
        {"[1,2]", nullptr},
        {R"({"isDone":true})", nullptr},
        {R"({"$content":5,"$type":"System.Diagnostics.Process"})", nullptr},
        {R"({"$content":5,"$type":"system.int32"})", nullptr},  // names are case-sensitive
        {R"({"$content":"abc","$type":"System.Int32"})", nullptr},
        {R"({"$content":"Purple","$type":"SaveFormatTest+Colour"})", nullptr},
        {R"({"$ref":"0"})", nullptr},
    };
    for (const auto& c : cases) {
        const ObjectValue v = QarnoSerializier::JSONDeserialize(c.text);
        if (c.type) {
            ASSERT_FALSE(v.IsNull()) << c.text;
            EXPECT_EQ(v.Type()->name, c.type) << c.text;
        } else {
            EXPECT_TRUE(v.IsNull()) << c.text;
        }
    }
    // Text that is not well-formed throws instead of giving null: nothing at all, an unclosed
    // object, a trailing comma and a cut-off word. A caller can thus tell a broken text from a
    // stored null.
    for (const char* bad : {"", "{", "{\"$content\":5,}", "nul"})
        EXPECT_THROW(QarnoSerializier::JSONDeserialize(bad), ValueTextError) << bad;
}

TEST(SaveFormat, AValueThatCannotBeRebuiltComesBackAsTheDefaultOrPartlyFilled) {
    // The recorded type has to match the requested one. The 5 would fit an int32_t, but it is
    // marked as Int64, so the default 0 comes back.
    EXPECT_EQ(QarnoSerializier::JSONDeserialize<int32_t>(R"({"$content":5,"$type":"System.Int64"})"), 0);
    // 3000000000 is above the int32_t maximum of 2147483647; the result is the default, not a
    // wrapped or clamped number.
    EXPECT_EQ(QarnoSerializier::JSONDeserialize<int32_t>(R"({"$content":3000000000,"$type":"System.Int32"})"), 0);
    // A fraction read as an integer goes to the nearest one, and a tie to the even neighbour: 2.5
    // gives 2 here and 3.5 gives 4 below.
    EXPECT_EQ(QarnoSerializier::JSONDeserialize<int32_t>(R"({"$content":2.5,"$type":"System.Int32"})"), 2);
    EXPECT_EQ(QarnoSerializier::JSONDeserialize<int32_t>(R"({"$content":3.5,"$type":"System.Int32"})"), 4);
    // One bad member does not spoil the record: "x" leaves achiveCounter at its initial 0, the
    // unknown "extra" is passed over, and achiveTarget after it is still read as 10.
    EXPECT_EQ(QarnoSerializier::JSONDeserialize<Progress>(
                  R"({"isDone":true,"achiveCounter":"x","achiveTarget":10,"extra":1,"$type":"SaveFormatTest+Progress"})"),
              (Progress{true, 0, 10}));
    // With a foreign type name on the record itself nothing is filled in, so isDone stays false
    // although the text says true.
    EXPECT_EQ(QarnoSerializier::JSONDeserialize<Progress>(R"({"isDone":true,"$type":"SaveFormatTest+Other"})"), Progress{});

    // A held member names a type that is unknown, or registered but not derived from its
    // declared type: it reads as none and the rest of the record is read.
    for (const char* type : {"Nope", "SaveFormatTest+Progress"}) {
        const std::string text = std::string(R"({"item":{"baseValue":4,"$type":")") + type +
                                 R"("},"maybe":1,"$type":"SaveFormatTest+Holder"})";
        const Holder h = QarnoSerializier::JSONDeserialize<Holder>(text);
        EXPECT_EQ(h.item, nullptr) << type;
        EXPECT_EQ(h.maybe, 1) << type;
    }
}

}  // namespace
}  // namespace game
