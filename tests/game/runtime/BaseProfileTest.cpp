// The save store over the preference store: values, defaults, arrays and the properties.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/SaveStoreFixture.h"

namespace game {
namespace {

// A small record for the store. DescribeFields lists the saved fields, and its order is the order
// in which they appear in the stored text. The equality operator is what lets the tests compare
// whole records.
struct Score {
    int32_t points = 0;
    std::string owner;
    bool operator==(const Score&) const = default;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("points", &Score::points);
        v.Field("owner", &Score::owner);
    }
};
GAME_SAVE_NAMED(Score);
// This text is written as $type beside the fields, so records already stored depend on it staying
// the same.
GAME_SAVE_TYPE(Score, "BaseProfileTest+Score");

// A plain value is wrapped as $content next to the name of its type; a record such as Score puts
// its fields there directly.
const std::string kInt7 = R"({"$content":7,"$type":"System.Int32"})";

using BaseProfileTest = testing::SaveStoreTest;
auto& Prefs() { return engine::Preferences(); }

TEST_F(BaseProfileTest, AMissingKeyReadsAsTheDefaultAndKeepsItStored) {
    // Reading has a side effect here: the default is written under the missing key, so the key
    // exists afterwards.
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("Coins", 0), 0);
    EXPECT_EQ(Stored("Coins"), R"({"$content":0,"$type":"System.Int32"})");
    Reopen();  // stored with a flush
    EXPECT_EQ(Stored("Coins"), R"({"$content":0,"$type":"System.Int32"})");
}

// Text that cannot be read as the asked type must not be replaced by the default, or a single
// failed read would destroy the saved data. Only a missing key or a stored null is filled in.
TEST_F(BaseProfileTest, AnUnreadableValueIsLoggedAndKeptWhileTheDefaultIsReturned) {
    // The cases fail at different stages: no type record, broken JSON, an unknown type name,
    // content that does not match its type, and valid values that cannot become an int32.
    // 3000000000, for one, exceeds the int32 maximum of 2147483647.
    const char* texts[] = {
        "5",  // no type record
        "",
        "{not json",
        R"({"$content":5,"$type":"Nope"})",
        R"({"$content":"x","$type":"System.Int32"})",
        R"({"$content":3000000000,"$type":"System.Int64"})",  // does not fit an int
        R"({"points":1,"$type":"BaseProfileTest+Score"})",     // not an int at all
        R"({"$content":"Seven","$type":"System.String"})",
    };
    for (const char* text : texts) {
        engine::LogCapture log;
        Prefs().SetString("Coins", text);
        EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("Coins", 7), 7) << text;
        EXPECT_EQ(Stored("Coins"), text) << "the stored text survives the read";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BaseProfile: Error loading value with key = Coins")) << text;
    }
    // A stored null holds nothing to lose: it reads as the default, which is stored.
    Prefs().SetString("Coins", "null");
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("Coins", 7), 7);
    EXPECT_EQ(Stored("Coins"), kInt7);
    Prefs().SetInt("Coins", 5);  // a plain preference under the same key
    // A plain integer preference is not a typed record, so it yields the default and is left alone
    // like the unreadable texts.
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("Coins", 7), 7);
    EXPECT_EQ(Prefs().GetInt("Coins"), 5);
}

TEST_F(BaseProfileTest, AStringThatIsNotUtf8IsStoredSoThatItReadsBack) {
    // The lone byte E9 is not valid UTF-8 and becomes the replacement character U+FFFD, while the
    // properly encoded letter after the space is kept. The stored value therefore differs from the
    // input but can be read again.
    BaseProfile::StoreValue<std::string>("caf\xE9 \u00E9", "Name");
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("Name", "default"), "caf\uFFFD \u00E9");
}

// This enum has a member table but no save name, which shows that naming the members is not enough
// to make a type storable.
enum class Unnamed : int { A = 0 };
inline constexpr engine::EnumEntry<Unnamed> kUnnamedNames[] = {{Unnamed::A, "A"}};
constexpr std::span<const engine::EnumEntry<Unnamed>> EnumMembers(Unnamed) { return kUnnamedNames; }

// A game type without a save name cannot be stored or read (the stores refuse to compile);
// built-in kinds and containers of named types can.
static_assert(!HasSaveName<Unnamed>());
// A container is only as storable as its element type, so the missing name carries through vectors
// and map values.
static_assert(!HasSaveName<std::vector<Unnamed>>());
static_assert(!HasSaveName<std::map<std::string, Unnamed>>());
static_assert(HasSaveName<Score>());
static_assert(HasSaveName<std::vector<std::optional<Score>>>());
static_assert(HasSaveName<std::map<std::string, std::shared_ptr<Score>>>());
static_assert(HasSaveName<ObjectValue>() && HasSaveName<float>() && HasSaveName<std::string>());

// The type asked for at the read decides the result, not the one stored. An int 5 reads as 5.0 or
// "5", the text "12" as 12, true as 1, and 2.5 loses its fraction and reads as 2.
TEST_F(BaseProfileTest, StoredValuesConvertToTheKindAsked) {
    BaseProfile::StoreValue(int32_t(5), "Int");
    BaseProfile::StoreValue(0.5, "Double");
    BaseProfile::StoreValue(2.5f, "Float");
    BaseProfile::StoreValue("12", "Text");
    BaseProfile::StoreValue(true, "Flag");
    EXPECT_EQ(BaseProfile::ResolveValue<float>("Int", 0.f), 5.f);
    EXPECT_EQ(BaseProfile::ResolveValue<double>("Int", 0.0), 5.0);
    EXPECT_EQ(BaseProfile::ResolveValue<float>("Double", 0.f), 0.5f);
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("Float", 0), 2);
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("Text", 0), 12);
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("Flag", 0), 1);
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("Int", ""), "5");
    EXPECT_EQ(Stored("Float"), R"({"$content":2.5,"$type":"System.Single"})");  // reading changed nothing
}

TEST_F(BaseProfileTest, RecordsAndMaps) {
    BaseProfile::StoreValue(Score{3, "me"}, "Best");
    EXPECT_EQ(Stored("Best"), R"({"points":3,"owner":"me","$type":"BaseProfileTest+Score"})");
    EXPECT_EQ(BaseProfile::ResolveValue<Score>("Best", Score{}), (Score{3, "me"}));
    // Asking for an int where a record is stored gives the caller's default, although the record
    // itself is valid.
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("Best", 7), 7);  // a record is not an int

    const std::map<std::string, int32_t> sales{{"11", 2}, {"4", 1}};
    BaseProfile::StoreValue(sales, "Sales");
    Reopen();
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's own arguments.
    EXPECT_EQ((BaseProfile::ResolveValue<std::map<std::string, int32_t>>("Sales", {})), sales);
}

// This read never invents a value. A missing key, a null and a mismatched type all come back as
// none, and the store stays as it was. Missing and mismatched values log an error; a null does
// not.
TEST_F(BaseProfileTest, WithoutDefaultAMissingOrUnreadableValueIsNoneAndLogged) {
    engine::LogCapture log;
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int32_t>("Gone"), std::nullopt);
    EXPECT_TRUE(log.Contains("BaseProfile: Error loading value with key = Gone"));
    EXPECT_FALSE(BaseProfile::HasKey("Gone"));  // nothing stored

    log.Clear();
    Prefs().SetString("Null", "null");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Score>("Null"), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 0u);  // a stored null is not an error

    Prefs().SetString("Other", R"({"$content":"x","$type":"System.String"})");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Score>("Other"), std::nullopt);
    EXPECT_TRUE(log.Contains("BaseProfile: Error loading value with key = Other"));
    EXPECT_EQ(Stored("Other"), R"({"$content":"x","$type":"System.String"})");

    BaseProfile::StoreValue(Score{1, "a"}, "Score");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Score>("Score"), (Score{1, "a"}));
    BaseProfile::StoreValue(int64_t(4), "Long");
    // The stored type is Int64, but 4 fits an int32 and converts. The size of the value matters,
    // not the type name.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int32_t>("Long"), 4);
}

TEST_F(BaseProfileTest, GetValueThrowsWhenNothingUsableIsStored) {
    BaseProfile::StoreValue(int32_t(9), "Good");
    EXPECT_EQ(BaseProfile::GetValue<int32_t>("Good"), 9);
    EXPECT_EQ(BaseProfile::GetValue<double>("Good"), 9.0);
    const std::pair<const char*, const char*> stored[] = {
        {"Null", "null"}, {"Bare", "5"}, {"Broken", "{"}, {"Empty", ""}, {"Record", R"({"points":1,"$type":"BaseProfileTest+Score"})"}};
    for (const auto& [key, text] : stored) Prefs().SetString(key, text);
    // Only "Missing" has no entry; the other keys hold a null, an untyped number, broken JSON,
    // empty text and a record. All of them end in the same exception, so a caller cannot tell them
    // apart by type.
    for (const char* key : {"Missing", "Null", "Bare", "Broken", "Empty", "Record"})
        EXPECT_THROW(BaseProfile::GetValue<int32_t>(key), NullValueStoredExeption) << key;
    EXPECT_FALSE(BaseProfile::HasKey("Missing"));
}

TEST_F(BaseProfileTest, StoreValueFlushesAtOnceAndClearValueDoesNot) {
    BaseProfile::StoreValue(int32_t(1), "A");
    BaseProfile::StoreValue(int32_t(2), "B");
    // The deletion stays in the open store until something flushes it. No StoreValue may come
    // between this line and Reopen, since its flush could carry the deletion to the file.
    BaseProfile::ClearValue("A");
    EXPECT_FALSE(BaseProfile::HasKey("A"));
    Reopen();
    EXPECT_EQ(BaseProfile::GetValue<int32_t>("A"), 1);  // the deletion never reached the file
    BaseProfile::ClearProfile();
    EXPECT_FALSE(BaseProfile::HasKey("A"));
    EXPECT_FALSE(BaseProfile::HasKey("B"));
}

// An array is spread over separate keys: the name plus "Length" for the count, and the name plus a
// zero-based index for each element. Five elements therefore end at Items4. A shorter array must
// remove the old tail, or stale elements would remain in the store.
TEST_F(BaseProfileTest, ArraysAreALengthAndOneValuePerElement) {
    BaseProfile::StoreArray(std::vector<int32_t>{4, 5, 6, 7, 8}, "Items");
    EXPECT_EQ(Stored("ItemsLength"), R"({"$content":5,"$type":"System.Int32"})");
    EXPECT_EQ(Stored("Items4"), R"({"$content":8,"$type":"System.Int32"})");
    BaseProfile::StoreArray(std::vector<int32_t>{1, 2}, "Items");
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("Items"), (std::vector<int32_t>{1, 2}));
    // The longer array's tail goes, and its deletion reaches the file.
    Reopen();
    for (const char* tail : {"Items2", "Items3", "Items4"}) EXPECT_FALSE(BaseProfile::HasKey(tail)) << tail;
    EXPECT_TRUE(BaseProfile::HasKey("Items1"));
    BaseProfile::StoreArray(std::vector<int32_t>{}, "Items");
    EXPECT_FALSE(BaseProfile::HasKey("Items0"));
    // An empty array does not survive the round trip as an empty one: length 0 reads back as none.
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("Items"), std::nullopt);
    // A damaged stored length deletes nothing it cannot name.
    Prefs().SetString("OddLength", "{broken");
    BaseProfile::StoreValue(int32_t(9), "Odd3");
    // The old length is what tells which tail keys to delete. With OddLength unreadable there is
    // no such range, so Odd3 stays.
    BaseProfile::StoreArray(std::vector<int32_t>{1}, "Odd");
    EXPECT_TRUE(BaseProfile::HasKey("Odd3"));

    BaseProfile::StoreArray(std::optional<std::vector<int32_t>>(), "Nulls");  // nothing for a null array
    EXPECT_FALSE(BaseProfile::HasKey("NullsLength"));

    // Eleven elements reach a two-digit index, which is appended as plain decimal without padding:
    // Names10.
    std::vector<std::string> eleven(11, "x");
    eleven[10] = "last";
    BaseProfile::StoreArray(eleven, "Names");
    EXPECT_EQ(Stored("Names10"), R"({"$content":"last","$type":"System.String"})");
}

TEST_F(BaseProfileTest, ArrayEdgeCases) {
    // Never written: none, and the length 0 is stored.
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("Never"), std::nullopt);
    EXPECT_EQ(Stored("NeverLength"), R"({"$content":0,"$type":"System.Int32"})");

    // Appending needs no existing array: a missing length counts as 0, so the first call writes
    // Done0 and length 1, and the second writes Done1.
    BaseProfile::StoreLastElementOfArray(std::string("first"), "Done");
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("DoneLength", -1), 1);
    BaseProfile::StoreLastElementOfArray(std::string("second"), "Done");
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("Done"), (std::vector<std::string>{"first", "second"}));

    // Clearing writes a length of 0 even when there was no array, so the length key exists
    // afterwards.
    BaseProfile::ClearArray<int32_t>("Absent");
    EXPECT_EQ(Stored("AbsentLength"), R"({"$content":0,"$type":"System.Int32"})");
    BaseProfile::ClearArray<std::string>("Done");
    EXPECT_FALSE(BaseProfile::HasKey("Done0"));
    EXPECT_FALSE(BaseProfile::HasKey("Done1"));
    EXPECT_EQ(Stored("DoneLength"), R"({"$content":0,"$type":"System.Int32"})");
}

TEST_F(BaseProfileTest, DamagedArraysReadWithDefaults) {
    BaseProfile::StoreValue(int32_t(-3), "NegLength");
    // A negative length is treated as damage and gives an empty array, while a length of 0 gives
    // none. Callers have to handle both.
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("Neg"), std::vector<int32_t>{});  // empty, not none

    BaseProfile::StoreArray(std::vector<int32_t>{1, 2, 3, 4}, "Holes");
    // Elements 1 to 3 are made missing, garbled and null in turn. Each reads as 0 while its
    // position is kept, so the result still has four entries and the intact first one stays 1.
    BaseProfile::ClearValue("Holes1");
    Prefs().SetString("Holes2", "garbage");
    Prefs().SetString("Holes3", "null");
    engine::LogCapture log;
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("Holes"), (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("BaseProfile: Error loading value with key = Holes1"));
    EXPECT_TRUE(log.Contains("BaseProfile: Error loading value with key = Holes2"));

    // std::vector<bool> hands out proxy objects instead of references to its elements, so it gets
    // its own check; a missing flag reads as false.
    BaseProfile::StoreArray(std::vector<bool>{true, true}, "Flags");
    BaseProfile::ClearValue("Flags0");
    EXPECT_EQ(BaseProfile::ResolveArray<bool>("Flags"), (std::vector<bool>{false, true}));

    // A damaged huge length reads as empty at once instead of reading two billion elements.
    BaseProfile::StoreValue(int32_t(2147483647), "HugeLength");
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("Huge"), std::vector<int32_t>{});
    EXPECT_TRUE(log.Contains("BaseProfile: array with key = Huge has a damaged length 2147483647"));
    // Clearing repairs the damaged length by storing 0 over it, without walking two billion keys.
    BaseProfile::ClearArray<int32_t>("Huge");
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("HugeLength", -1), 0);
}

TEST_F(BaseProfileTest, VolumesAndTheSkipTrainingFlag) {
    // Both volumes default to full and store that default on the first read. They are saved under
    // different types, Double for sound and Single for music, and the stored texts depend on that.
    EXPECT_EQ(BaseProfile::SoundVolume(), 1.f);
    EXPECT_EQ(Stored("SoundVolume"), R"({"$content":1.0,"$type":"System.Double"})");
    EXPECT_EQ(BaseProfile::MusicVolume(), 1.f);
    EXPECT_EQ(Stored("MusicVolume"), R"({"$content":1.0,"$type":"System.Single"})");
    EXPECT_FALSE(BaseProfile::SkipTraining());
    // The flag is saved under this key, which does not resemble the accessor's name; a different
    // key would lose the flag of existing profiles.
    EXPECT_EQ(Stored("OlaaaChiccaa"), R"({"$content":false,"$type":"System.Boolean"})");

    BaseProfile::SetSoundVolume(0.25f);
    BaseProfile::SetMusicVolume(0.1f);
    BaseProfile::SetSkipTraining(true);
    Reopen();
    EXPECT_EQ(Stored("SoundVolume"), R"({"$content":0.25,"$type":"System.Double"})");
    // A Single is written in its short form, 0.1, although the float nearest to 0.1 is not exact.
    // The sound test uses 0.25, which float and double both hold exactly.
    EXPECT_EQ(Stored("MusicVolume"), R"({"$content":0.1,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.25f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.1f);
    EXPECT_TRUE(BaseProfile::SkipTraining());

    BaseProfile::StoreValue(int32_t(0), "SoundVolume");  // written by another owner as an int
    // The stored int converts to 0, so the result is silence and not the default of 1.
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.f);
}

}  // namespace
}  // namespace game
