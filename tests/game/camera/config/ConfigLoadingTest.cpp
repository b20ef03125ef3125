/*
 * Checks how a config component turns JSON text into parameter sets when it is added, and what it
 * writes back. A test places text in the override file or the resource, creates the component and
 * reads the outcome through getters, Params, Transitions and captured log lines. The text goes in
 * first because loading happens on creation; LoadDefault() reads it again later. Two levels of
 * refusal are told apart: damage to an entry's structure discards the text as a whole, while a
 * well-formed entry with an unusable value is dropped alone and the key keeps its value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LogCapture.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/config/ConfigText.h"
#include "game/camera/config/IO.h"
#include "game/camera/config/ThirdPersonConfig.h"
#include "game/camera/config/ConfigTextHelper.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;
using camera_test::Typed;

namespace {

// Sample in short form, without type records; Typed() adds those before the text is written. It
// lists four keys of "Default", one of "Aim" and one time, so that the rest should stay built in.
const char* kSmallText =
    R"({"Default":{"FOV":["Range",55.0,20.0,100.0],"TargetOffset":["Vector3",0.0,1.5,0.0],)"
    R"("DeadZone":["Vector2",0.1,0.2],"Orthographic":["Bool",true]},)"
    R"("Aim":{"FOV":["Range",35.0,20.0,100.0]},"Transitions":{"Aim":0.1}})";

// Helpers for the two sources of text. The fixture writes no text by itself, so a test that just
// calls Make() gets the built-in sets.
class ConfigLoading : public testing_support::WorldTest {
protected:
    // The override file beside the content folder: data path + "Resources/" + class + ".json".
    void WriteOverride(const std::string& text, const std::string& cls = "ThirdPersonConfig") {
        // No slash is added between folder and class name, so ResourceDir() has to end with one.
        IO::WriteTextFile(Config::ResourceDir() + cls + ".json", text);
    }
    void WriteResource(const std::string& text, const std::string& cls = "ThirdPersonConfig") {
        testing_support::WriteFile(contentDir, "Resources/Config/" + cls + ".json", text);
    }
    // Loads as part of AddComponent, so files have to be in place before the call. It may be
    // called repeatedly; each call makes a new object and component.
    ThirdPersonConfig& Make() { return *world->CreateObject("Camera").AddComponent<ThirdPersonConfig>(); }
};

// The expected path is a plain concatenation: contentDir directly followed by "Resources/" and the
// class name. Inserting a separator would change the folder in which the override is looked for.
TEST_F(ConfigLoading, OverridePathJoinsDataPathAndResourcesWithoutSeparator) {
    ThirdPersonConfig& config = Make();
    EXPECT_EQ(config.DefaultConfigPath(), contentDir + "Resources/ThirdPersonConfig.json");
}

// Mixes changed keys with untouched neighbours. FollowCoef of "Aim" is the telling one: it stays
// at its own built-in 0 and isn't filled from "Default", where it is 1.
TEST_F(ConfigLoading, TextChangesListedValuesOnly) {
    WriteResource(Typed(kSmallText));
    ThirdPersonConfig& config = Make();
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 55.0f);
    EXPECT_EQ(config.GetVector3("TargetOffset"), Vec3(0, 1.5f, 0));
    EXPECT_EQ(config.GetVector2("DeadZone"), Vec2(0.1f, 0.2f));
    EXPECT_TRUE(config.GetBool("Orthographic"));
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FOV"), 35.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FollowCoef"), 0.0f);  // built in
    EXPECT_FLOAT_EQ(config.GetFloat("Distance"), 2.0f);
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Aim"), 0.1f);
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Crouch"), 0.25f);
    EXPECT_EQ(config.GetCurrentMode(), "Default");
}

// Distance tells the cases apart: a merge of both texts would give 7, the built-in set gives 2.
TEST_F(ConfigLoading, FileTakesPrecedenceOverTheResourceAndTheyAreNotMerged) {
    WriteResource(Typed(R"({"Default":{"FOV":["Range",50.0,20.0,100.0],"Distance":["Range",7.0,0.0,10.0]}})"));
    WriteOverride(Typed(R"({"Default":{"FOV":["Range",70.0,20.0,100.0]}})"));
    ThirdPersonConfig& config = Make();
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 70.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("Distance"), 2.0f);  // the resource was not read
}

// A file that exists but has no content counts as absent, so its presence doesn't block the
// resource.
TEST_F(ConfigLoading, AnEmptyFileFallsBackToTheResource) {
    WriteResource(Typed(R"({"Default":{"FOV":["Range",50.0,20.0,100.0]}})"));
    WriteOverride("");
    EXPECT_FLOAT_EQ(Make().GetFloat("FOV"), 50.0f);
}

// A text that holds no configuration is still valid. Zero is an accepted time, and here it is
// written as an integer that converts to float.
TEST_F(ConfigLoading, TransitionsOnlyTextChangesOnlyTransitionTimes) {
    WriteResource(Typed(R"({"Transitions":{"Aim":0.5,"Sprint":0}})"));
    ThirdPersonConfig& config = Make();
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Aim"), 0.5f);
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Sprint"), 0.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FOV"), 40.0f);
    config.SetCameraMode("Sprint");
    // GetTransitionTime returns the share of the blend that is done, not seconds. With a time of
    // zero it is 1 right after the switch, before a frame has run.
    EXPECT_EQ(config.GetTransitionTime("Sprint"), 1.0f);
}

// A name the built-in sets don't know adds a configuration at the end. Its missing keys are copied
// from "Default" as the text left it, so Distance is 3 and not the built-in 2.
TEST_F(ConfigLoading, AnAddedConfigurationIsCompletedFromDefault) {
    LogCapture log;
    WriteResource(Typed(R"({"Default":{"Distance":["Range",3.0,0.0,10.0]},"Cinematic":{"FOV":["Range",30.0,20.0,100.0]}})"));
    ThirdPersonConfig& config = Make();
    ASSERT_TRUE(config.Params.Contains("Cinematic"));
    EXPECT_EQ(config.Params.At(config.Params.Size() - 1).first, "Cinematic");
    EXPECT_EQ(config.Params.Find("Cinematic")->Size(), config.Params.Find("Default")->Size());
    EXPECT_FLOAT_EQ(config.GetFloat("Cinematic", "Distance"), 3.0f);  // from the text's "Default"
    // The text gives no time for it, so the standard 0.25 s is filled in and a line is logged.
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Cinematic"), 0.25f);
    EXPECT_TRUE(log.Contains("has no transition time"));

    ASSERT_TRUE(config.SetCameraMode("Cinematic"));
    Frames(20);
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 30.0f);
    // The text mentions this key nowhere. The completed set supplies the built-in 8, so the blend
    // has a target for it.
    EXPECT_FLOAT_EQ(config.GetFloat("RotationSpeedX"), 8.0f);
}

// Writes changed sets to the override path, checks the raw text, then lets a second component load
// it. Comparing the text of the second component with the file shows that order and values survive
// the round trip.
TEST_F(ConfigLoading, WrittenTextReadsBackTheSameSets) {
    ThirdPersonConfig& config = Make();
    config.SetFloat("Aim", "FOV", 33.0f);
    config.SetFloat("Default", "SpeedRollback", 1);  // not a key: refused, nothing written
    config.Transitions.Put("Sprint", 0.4f);
    config.Serialize(config.DefaultConfigPath());
    const auto text = IO::ReadTextFile(config.DefaultConfigPath());
    // Fatal, because the optional is dereferenced from here on.
    ASSERT_TRUE(text);
    // A record array is wrapped in an object whose "$content" precedes its "$type", and its
    // elements are wrapped the same way. The expected strings depend on that order and on 33 being
    // written as 33.0.
    EXPECT_NE(text->find(R"("FOV":{"$content":[{"$content":"Range","$type":"System.String"},{"$content":33.0,"$type":"System.Single"})"),
              std::string::npos);
    EXPECT_NE(text->find(R"("Transitions":{"Default":{"$content":0.25,"$type":"System.Single"})"), std::string::npos);

    ThirdPersonConfig& again = Make();
    EXPECT_FLOAT_EQ(again.GetFloat("Aim", "FOV"), 33.0f);
    EXPECT_FLOAT_EQ(*again.Transitions.Find("Sprint"), 0.4f);
    EXPECT_EQ(again.SerializeToText(), *text);
}

// The index is set and the option name comes back: 2 is "Volumetric" among Simple, Spherical and
// Volumetric. Both components use the same path, so the second one loads what the first wrote.
TEST_F(ConfigLoading, CollisionSelectionRoundTrip) {
    auto* config = world->CreateObject("c").AddComponent<CollisionConfig>();
    config->SetSelection("Transformer", "CollisionAlgorithm", 2);
    config->Serialize(config->DefaultConfigPath());
    auto* again = world->CreateObject("d").AddComponent<CollisionConfig>();
    EXPECT_EQ(again->GetSelection("Transformer", "CollisionAlgorithm"), "Volumetric");
    EXPECT_EQ(again->GetString("IgnoreCollisionTag"), "Player");
}

// --- damaged texts: the whole text is refused, the built-in sets stay, "Default" is current
struct DamagedCase {
    const char* name;
    std::string text;
    // Part of the error text expected in the log, not the full line.
    const char* reason;
};

// Inherits the file helpers and takes a damaged text as its parameter.
class DamagedOverride : public ConfigLoading, public testing::WithParamInterface<DamagedCase> {};

// Loading is all or nothing here. Texts from WithBadEntry carry good values around the bad one:
// FOV 10 in "Default", FOV 20 in "Aim", a "Cinematic" configuration and a time of 0.1. If one of
// them shows up, the text was applied in part.
TEST_P(DamagedOverride, BuiltInSetsStayAndTheFileIsNamed) {
    LogCapture log;
    WriteOverride(GetParam().text);
    ThirdPersonConfig& config = Make();
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 60.0f);  // the valid entry before the fault is not applied
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FOV"), 40.0f);
    EXPECT_FALSE(config.Params.Contains("Cinematic"));
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Aim"), 0.25f);
    EXPECT_EQ(config.GetCurrentMode(), "Default");
    // The path and the reason are both expected at Error level, though the checks don't require
    // them to share a line.
    EXPECT_TRUE(log.Contains(LogLevel::Error, config.DefaultConfigPath())) << GetParam().name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().reason)) << GetParam().name;
}

// A small valid text. The malformed case uses its first 40 characters, which end before the
// closing braces.
std::string TypedPrefix() { return Typed(R"({"Default":{"FOV":["Range",10.0,0.0,100.0]}})"); }
// A typed text whose "Default" holds FOV 10, then `entry` (typed JSON) under "Aim".
std::string WithBadEntry(const std::string& entry) {
    // Edits the parsed tree instead of the string, so the bad entry goes in exactly as given, with
    // or without type records.
    camera_test::Plain root = camera_test::Plain::parse(TypedPrefix());
    camera_test::Plain aim = camera_test::Plain::parse(Typed(R"({"FOV":["Range",20.0,0.0,100.0]})"));
    // The type record is taken out and assigned again after the new members. It has to be put
    // back: a level without one is skipped as no map, and the bad entry would never be looked at.
    aim.erase("$type");
    // Distance is a valid key, so it is the form of the entry that gets refused and not its name.
    aim["Distance"] = camera_test::Plain::parse(entry);
    aim["$type"] = ConfigText::kObjectMapType;
    root.erase("$type");
    root["Aim"] = aim;
    root["Cinematic"] = camera_test::Plain::parse(Typed(R"({"FOV":["Range",20.0,0.0,100.0]})"));
    root["Transitions"] = camera_test::Plain::parse(Typed(R"({"Aim":0.1})"));
    root["$type"] = ConfigText::kObjectMapType;
    return root.dump();
}

// "BareArray" has the right elements but no type record. "UnknownKind" differs from "Range" in one
// capital letter, so kinds are case-sensitive. "TooFewElements" gives kind and two numbers where a
// Range needs three. In "Unconvertible" the value is a string that holds no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedOverride,
    testing::Values(
        DamagedCase{"Malformed", TypedPrefix().substr(0, 40), "parse"},
        DamagedCase{"NotAnArray", WithBadEntry(R"({"$content":5.0,"$type":"System.Single"})"), "not an array"},
        DamagedCase{"BareArray", WithBadEntry(R"(["Range",1.0,0.0,10.0])"), "not an array"},
        DamagedCase{"EmptyArray", WithBadEntry(R"({"$content":[],"$type":"System.Object[]"})"), "empty array"},
        DamagedCase{"UnknownKind", WithBadEntry(Typed(R"(["range",1.0,0.0,10.0])")), "unknown kind"},
        DamagedCase{"TooFewElements", WithBadEntry(Typed(R"(["Range",1.0,0.0])")), "needs 4 elements"},
        DamagedCase{"Unconvertible", WithBadEntry(Typed(R"(["Range","far",0.0,10.0])")), "cannot convert"}),
    [](const testing::TestParamInfo<DamagedCase>& i) { return std::string(i.param.name); });

// --- entries refused one by one: the rest of the text applies
TEST_F(ConfigLoading, ValuesOfTheWrongKindAreRefusedOneByOne) {
    // Created before the component, as the warnings are issued while it loads.
    LogCapture log;
    // Four well-formed entries: two of the wrong kind, one good, one under an unknown key.
    // Distance comes after a refused entry and shows that reading goes on.
    WriteOverride(Typed(R"({"Default":{"FOV":["Bool",true],"Distance":["Range",4.0,0.0,10.0],)"
                        R"("Orthographic":["Range",1.0,0.0,1.0],"Zoom":["Range",1.0,0.0,1.0]}})"));
    ThirdPersonConfig& config = Make();
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 60.0f);
    EXPECT_FALSE(config.GetBool("Orthographic"));
    EXPECT_FLOAT_EQ(config.GetFloat("Distance"), 4.0f);
    EXPECT_FALSE(config.Params.Find("Default")->Contains("Zoom"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a Bool for \"Default\"/\"FOV\" was refused"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Zoom\" is not a key"));
}

// The player can write the override file: numbers that are not finite, or beyond float range,
// are refused value by value and the key keeps its value.
TEST_F(ConfigLoading, ValuesThatAreNotFiniteNumbersAreRefusedOneByOne) {
    struct Case {
        const char* key;
        const char* entry;
    };
    // Bad numbers come both as strings and as numerals. 1e300 fits a double but not a float, and
    // 3.5e38 lies just above the float limit of about 3.4e38. For Distance the value 4 is fine but
    // its lower limit isn't, and the entry is refused as one.
    const Case cases[] = {
        {"FOV", R"(["Range","NaN",20.0,100.0])"},
        {"Distance", R"(["Range",4.0,"-Infinity",10.0])"},
        {"FollowCoef", R"(["Range",1e300,0.0,1.0])"},
        {"TargetOffset", R"(["Vector3",0.0,"Infinity",0.0])"},
        {"DeadZone", R"(["Vector2",3.5e38,0.0])"},
    };
    // Made before the override is written, so it holds the built-in values to compare with.
    ThirdPersonConfig& builtIn = Make();
    // Spring is a good entry ahead of the bad ones and has to be applied.
    std::string text = R"({"Default":{"Spring":["Range",0.75,0.0,1.0])";
    for (const Case& c : cases) text += std::string(",\"") + c.key + "\":" + c.entry;
    text += R"(},"Transitions":{"Aim":"NaN","Crouch":1e300}})";
    WriteOverride(Typed(text));
    LogCapture log;
    ThirdPersonConfig& config = *world->CreateObject("Read").AddComponent<ThirdPersonConfig>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("not a finite number for \"Default\"/\"") + c.key));
    }
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), builtIn.GetFloat("FOV"));
    EXPECT_FLOAT_EQ(config.GetFloat("Distance"), builtIn.GetFloat("Distance"));
    EXPECT_EQ(config.GetVector3("TargetOffset"), builtIn.GetVector3("TargetOffset"));
    EXPECT_EQ(config.GetVector2("DeadZone"), builtIn.GetVector2("DeadZone"));
    EXPECT_FLOAT_EQ(config.GetFloat("Spring"), 0.75f);
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Aim"), 0.25f);
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Crouch"), 0.25f);
}

// Nesting this deep could exhaust the stack of a recursive reader. The limit of 100 levels has to
// stop it first, and the text is then dropped as a whole.
TEST_F(ConfigLoading, AFileNestedTooDeepIsIgnoredWhole) {
    std::string deep = R"({"Default":{"FOV":)";
    for (int i = 0; i < 100000; ++i) deep += "[";
    for (int i = 0; i < 100000; ++i) deep += "]";
    deep += "}}";
    WriteOverride(deep);
    LogCapture log;
    ThirdPersonConfig& config = Make();
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 60.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than 100 levels"));
}

// Three options allow indices 0 to 2, so 5 is refused and "Simple" stays, while MinDistance in the
// same set applies. For "Transformer" the string is converted to 1 first and then lies in range.
TEST_F(ConfigLoading, SelectionOutsideItsOptionsIsRefused) {
    LogCapture log;
    WriteOverride(Typed(R"({"Default":{"CollisionAlgorithm":["Selection",5,"Simple","Spherical","Volumetric"],)"
                        R"("MinDistance":["Range",0.8,0.0,10.0]},)"
                        R"("Transformer":{"CollisionAlgorithm":["Selection","1","Simple","Spherical"]}})"),
                  "CollisionConfig");
    auto* config = world->CreateObject("c").AddComponent<CollisionConfig>();
    EXPECT_EQ(config->GetSelection("CollisionAlgorithm"), "Simple");
    EXPECT_FLOAT_EQ(config->GetFloat("MinDistance"), 0.8f);
    EXPECT_EQ(config->GetSelection("Transformer", "CollisionAlgorithm"), "Spherical");  // "1" converts
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "selection 5"));
}

// A refused time leaves the others alone: "Aim" keeps 0.25, while "Crouch" takes the string "0.5"
// as a number.
TEST_F(ConfigLoading, NegativeTransitionIsRefused) {
    WriteOverride(Typed(R"({"Transitions":{"Aim":-1.0,"Crouch":"0.5"}})"));
    ThirdPersonConfig& config = Make();
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Aim"), 0.25f);
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Crouch"), 0.5f);
}

// Shows one rule at two depths. Without a type record the root is no map and nothing applies; when
// just "Default" lacks one, that level is skipped and "Aim" still gets its 35.
TEST_F(ConfigLoading, LevelsWithoutTypeRecordsAreSkippedWithALine) {
    LogCapture log;
    WriteOverride(R"({"Default":{"FOV":["Range",10.0,0.0,100.0]}})");
    EXPECT_FLOAT_EQ(Make().GetFloat("FOV"), 60.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a map"));

    camera_test::Plain root = camera_test::Plain::parse(Typed(R"({"Aim":{"FOV":["Range",35.0,0.0,100.0]}})"));
    root["Default"] = camera_test::Plain::parse(R"({"FOV":["Range",10.0,0.0,100.0]})");
    // Replaces the first file; the next Make() loads it into a new component.
    WriteOverride(root.dump());
    ThirdPersonConfig& config = Make();
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 60.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FOV"), 35.0f);
}

// LoadDefault puts values in place at once: FOV is 58 with no frame in between, where a switch
// would blend towards it.
TEST_F(ConfigLoading, ReloadingMakesDefaultCurrentAgain) {
    ThirdPersonConfig& config = Make();
    config.SetCameraMode("Aim");
    Frames(20);
    WriteOverride(Typed(R"({"Default":{"FOV":["Range",58.0,20.0,100.0]}})"));
    config.LoadDefault();
    EXPECT_EQ(config.GetCurrentMode(), "Default");
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 58.0f);
}

}  // namespace
