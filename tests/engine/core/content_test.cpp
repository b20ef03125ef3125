/*
 * Checks how scene and template JSON turns into live objects: fields set by name, references
 * resolved by id or path, overrides on placed templates, and immediate, additive and background
 * loads. A test usually writes its files under contentDir, loads them through the world's
 * SceneLibrary or TemplateLibrary, then reads back the Probe component, whose fields cover many
 * kinds of value. Where messages matter, a LogCapture is made before the load so that it sees
 * them. The later tests follow which objects survive a scene change.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneLibrary.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Layers.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// None is -1, so a member's value is not its position in kMoodNames: Calm is 0 but stands at index
// 1.
enum class Mood : int { None = -1, Calm = 0, Angry = 1 };
inline constexpr EnumEntry<Mood> kMoodNames[] = {{Mood::None, "None"}, {Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
// The parameter has no name because only its type matters: it picks the overload for Mood.
constexpr std::span<const EnumEntry<Mood>> EnumMembers(Mood) { return kMoodNames; }

// Not a component, but it describes its own fields, so Probe can hold it as a nested JSON object.
struct Stats {
    int hp = 10;
    float speed = 1.5f;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("hp", &Stats::hp);
        v.Field("speed", &Stats::speed);
    }
};

// The defaults are part of the tests: a refused value must leave Count at 3, Small at 0 and State
// at Calm, so changing one here changes what the tests expect.
struct Probe : Component {
    int Count = 3;
    // Holds -128 to 127, so a file can give a proper integer that still does not fit.
    int8_t Small = 0;
    double Precise = 0;
    std::string Label = "none";
    Mood State = Mood::Calm;
    glm::vec3 Offset{0.f};
    std::vector<int> Numbers;
    Stats Inner;
    // The next three refer to an object, its transform and a component on it. Files write them as
    // "#id" or as a path from the root object, whichever the type.
    Ref<SceneObject> Target;
    Ref<Transform> TargetTransform;
    Ref<Probe> Other;
    TemplateRef Spawn;
    // These strings are the keys used in the files; a key that is not listed, such as "Bogus", is
    // logged as an unknown field.
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Count", &Probe::Count);
        v.Field("Small", &Probe::Small);
        v.Field("Precise", &Probe::Precise);
        v.Field("Label", &Probe::Label);
        v.Field("State", &Probe::State);
        v.Field("Offset", &Probe::Offset);
        v.Field("Numbers", &Probe::Numbers);
        v.Field("Inner", &Probe::Inner);
        v.Field("Target", &Probe::Target);
        v.Field("TargetTransform", &Probe::TargetTransform);
        v.Field("Other", &Probe::Other);
        v.Field("Spawn", &Probe::Spawn);
    }
};
// Gives the type the name that files use in "type"; an unregistered name is logged as an unknown
// component type.
ENGINE_REGISTER_COMPONENT(Probe, "Probe");

struct ContentTest : testing_support::WorldTest {};

TEST_F(ContentTest, SceneFileSetsFieldsAndResolvesReferences) {
    // Count is 7 here, unlike the default 3 and the 5 in the scene, so reading 7 through Spawn
    // proves that the value came from this file.
    testing_support::WriteFile(contentDir, "Templates/Bullet.json",
                               R"({"name":"Bullet","components":[{"type":"Probe","fields":{"Count":7}}]})");
    // Root refers to Leaf, which comes later in the same file, so its references can only be right
    // if they are resolved after Leaf has been made.
    testing_support::WriteFile(contentDir, "Scenes/Demo.json", R"({"objects":[
      {"name":"Root","id":"root","layer":"Character","tag":"Player","position":[1,2,3],"rotation":[0,90,0],
       "components":[{"type":"Probe","fields":{
          "Count":5,"Small":-3,"Precise":0.25,"Label":"hi","State":"Angry","Offset":[1,0,-1],"Numbers":[1,2,3],
          "Inner":{"hp":42},"Target":"#leaf","TargetTransform":"Root/Mid/Leaf","Other":"#leaf","Spawn":"Bullet"}}],
       "children":[{"name":"Mid","children":[{"name":"Leaf","id":"leaf","components":[{"type":"Probe"}]}]}]}
    ]})");
    LogCapture log;
    Scene* s = engine::SceneLibrary::Of(*world).LoadNow("Demo");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    SceneObject* root = world->Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Layer(), Layers::NameToLayer("Character"));
    EXPECT_TRUE(root->CompareTag("Player"));
    EXPECT_NEAR(root->GetTransform().Position().y, 2.f, 1e-6);
    // The file's angles are degrees: 90 about y turns forward onto +x. Taken as radians, x would
    // be sin(90), about 0.89, and fail.
    EXPECT_NEAR(root->GetTransform().Forward().x, 1.f, 1e-5);
    auto* p = root->GetComponent<Probe>();
    EXPECT_EQ(p->Count, 5);
    EXPECT_EQ(p->Small, -3);
    EXPECT_EQ(p->Label, "hi");
    EXPECT_EQ(p->State, Mood::Angry);
    EXPECT_EQ(p->Numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->Inner.hp, 42);
    // The file gives Inner only "hp", so speed keeps its default instead of being cleared.
    EXPECT_FLOAT_EQ(p->Inner.speed, 1.5f);
    SceneObject* leaf = world->Find("Root/Mid/Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(p->Target.Get(), leaf);
    EXPECT_EQ(p->TargetTransform.Get(), &leaf->GetTransform());
    // The same "#leaf" that gave an object for Target gives that object's Probe here, because the
    // field's type decides what is looked up.
    EXPECT_EQ(p->Other.Get(), leaf->GetComponent<Probe>());
    ASSERT_TRUE(p->Spawn);
    // No "(Clone)" in the name: the field leads to the template itself, not to a copy.
    EXPECT_EQ(p->Spawn.Get()->Name(), "Bullet");
    EXPECT_EQ(p->Spawn.Get()->GetComponent<Probe>()->Count, 7);
    EXPECT_EQ(world->ActiveScene().Name(), "Demo");
}

// A placed template's fields are overridden by type name on its root, or by "path:Type" on one
// of its descendants; a path or type the copy lacks is logged and the rest still applies.
TEST_F(ContentTest, OverridesReachTheTemplatesRootAndItsDescendants) {
    testing_support::WriteFile(contentDir, "Templates/Rig.json", R"({"name":"Rig","components":[{"type":"Probe"}],
      "children":[{"name":"Arm","children":[{"name":"Hand","components":[{"type":"Probe","fields":{"Count":1}}]}]}]})");
    // Hand's own Count of 1 must give way to 9. Foot does not exist, while Arm exists without a
    // Probe, so the last two overrides fail for different reasons and log different messages.
    testing_support::WriteFile(contentDir, "Scenes/Rigs.json", R"({"objects":[
      {"name":"Placed","template":"Rig","overrides":{"Probe":{"Count":8},"Arm/Hand:Probe":{"Count":9,"Label":"hand"},
                                                     "Arm/Foot:Probe":{"Count":2},"Arm:Probe":{"Count":4}}}]})");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Rigs"), nullptr);
    EXPECT_EQ(world->Find("Placed")->GetComponent<Probe>()->Count, 8);
    const Probe* hand = world->Find("Placed/Arm/Hand")->GetComponent<Probe>();
    EXPECT_EQ(hand->Count, 9);
    EXPECT_EQ(hand->Label, "hand");
    EXPECT_TRUE(log.Contains("Arm/Foot:Probe: no child of that path to override"));
    EXPECT_TRUE(log.Contains("Arm:Probe: no component of that type to override"));
}

TEST_F(ContentTest, BadValuesAreLoggedWithPlaceAndKeepDefaults) {
    testing_support::WriteFile(contentDir, "Scenes/Bad.json", R"({"objects":[
      {"name":"A","colour":"red","components":[
        {"type":"NoSuchType"},
        {"type":"Probe","fields":{"Count":"many","Small":300,"State":"Sleepy","Bogus":1,"Target":"#nobody",
                                   "Numbers":[1,"x",3]}}]}]})");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Bad"), nullptr);
    auto* p = world->Find("A")->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Count, 3);
    // 300 cast down to int8_t would have become 44; 0 shows that it was refused instead.
    EXPECT_EQ(p->Small, 0);
    EXPECT_EQ(p->State, Mood::Calm);
    // One bad element does not refuse the list: its slot holds 0, and 1 and 3 keep their
    // positions.
    EXPECT_EQ(p->Numbers, (std::vector<int>{1, 0, 3}));
    EXPECT_FALSE(p->Target);
    EXPECT_TRUE(log.Contains("unknown component type \"NoSuchType\""));
    EXPECT_TRUE(log.Contains("Bad.json: A.Probe.Count: expected an integer"));
    EXPECT_TRUE(log.Contains("unknown field \"Bogus\""));
    EXPECT_TRUE(log.Contains("unknown object setting \"colour\""));
    EXPECT_TRUE(log.Contains("unknown enumeration member \"Sleepy\""));
    EXPECT_TRUE(log.Contains("no object \"#nobody\""));
    EXPECT_TRUE(log.Contains("integer out of range"));
}

TEST_F(ContentTest, MissingAndMalformedFilesFailCleanly) {
    // The scene is cut off inside its array and the template is no JSON at all; both must end in
    // null, not in a half-built object.
    testing_support::WriteFile(contentDir, "Scenes/Broken.json", "{\"objects\": [");
    testing_support::WriteFile(contentDir, "Templates/Broken.json", "not json");
    LogCapture log;
    EXPECT_EQ(engine::SceneLibrary::Of(*world).LoadNow("Nowhere"), nullptr);
    EXPECT_EQ(engine::SceneLibrary::Of(*world).LoadNow("Broken"), nullptr);
    EXPECT_EQ(engine::SceneLibrary::Of(*world).LoadNow("../escape"), nullptr);
    EXPECT_EQ(engine::TemplateLibrary::Of(*world).Find("Broken"), nullptr);
    EXPECT_EQ(engine::TemplateLibrary::Of(*world).Find("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("malformed JSON"));
    EXPECT_TRUE(log.Contains("Template \"Missing\" not found"));
}

TEST_F(ContentTest, TemplateCopyRemapsInnerReferencesAndKeepsOuterOnes) {
    SceneObject& outside = world->CreateObject("Outside");
    SceneObject& tpl = engine::TemplateLibrary::Of(*world).Create("Car");
    SceneObject& wheel = world->NewObject("Wheel", nullptr, true);
    wheel.GetTransform().SetParent(&tpl.GetTransform(), false);
    wheel.GetTransform().SetLocalPosition({1, 0, 0});
    auto* p = tpl.AddComponent<Probe>();
    // Target and Other point inside the template, TargetTransform at an object outside it. The
    // copy must lead the first two to its own wheel and leave the third alone.
    p->Target = &wheel;
    p->Other = wheel.AddComponent<Probe>();
    p->TargetTransform = &outside.GetTransform();
    p->Numbers = {4, 5};
    EXPECT_FALSE(tpl.GetComponent<Probe>()->Created());  // templates never run hooks

    // glm::quat takes w first, so 1, 0, 0, 0 is no rotation.
    SceneObject& copy = world->Instantiate(tpl, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.Name(), "Car(Clone)");
    auto* cp = copy.GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, p);
    SceneObject* copyWheel = &copy.GetTransform().FindChild("Wheel")->Owner();
    EXPECT_EQ(copyWheel->Name(), "Wheel");
    EXPECT_EQ(cp->Target.Get(), copyWheel);
    EXPECT_EQ(cp->Other.Get(), copyWheel->GetComponent<Probe>());
    EXPECT_EQ(cp->TargetTransform.Get(), &outside.GetTransform());
    EXPECT_EQ(cp->Numbers, (std::vector<int>{4, 5}));
    // The copy stands at x 10 and the wheel's local offset adds 1, giving 11.
    EXPECT_NEAR(copyWheel->GetTransform().Position().x, 11.f, 1e-5);
    // The template's Probe was never created, so this state must not be copied with the fields;
    // the copy is live and runs its hooks.
    EXPECT_TRUE(cp->Created());
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(ContentTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    testing_support::WriteFile(contentDir, "Scenes/Next.json", R"({"objects":[{"name":"N"}]})");
    auto op = engine::SceneLibrary::Of(*world).LoadAsync("Next");
    // Set before any frame runs, or the load could finish and activate the scene first.
    op->SetAllowSceneActivation(false);
    Frames(50);
    // Fifty frames are plenty for this tiny scene, so 0.9 is where it waits, not where it happens
    // to be.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world->Find("N"), nullptr);
    op->SetAllowSceneActivation(true);
    Frames(2);
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(world->Find("N"), nullptr);
}

struct SceneSwitcher : Component {
    bool arrived = false;
    // A coroutine: it is suspended at co_await until the load is done, so arrived turns true only
    // afterwards.
    Routine Go() {
        auto op = engine::SceneLibrary::Of(GetTransform().Owner().GetWorld()).LoadAsync("Next", SceneLoadMode::Additive);
        co_await WaitForLoad(op);
        arrived = true;
    }
};

TEST_F(ContentTest, RoutineWaitsForBackgroundLoad) {
    testing_support::WriteFile(contentDir, "Scenes/Next.json", R"({"objects":[{"name":"N"}]})");
    SceneObject& o = world->CreateObject("Switcher");
    // The object has to outlive the load, since its component owns the waiting routine.
    world->KeepAcrossScenes(o);
    auto* s = o.AddComponent<SceneSwitcher>();
    s->StartRoutine(s->Go());
    // The load must take more than 5 frames and at most 15. One that finished at once would leave
    // the waiting untested.
    Frames(5);
    EXPECT_FALSE(s->arrived);
    Frames(10);
    EXPECT_TRUE(s->arrived);
    EXPECT_NE(world->Find("N"), nullptr);
}

TEST_F(ContentTest, PersistentObjectsSurviveSingleSceneLoads) {
    testing_support::WriteFile(contentDir, "Scenes/One.json", R"({"objects":[{"name":"InOne"}]})");
    testing_support::WriteFile(contentDir, "Scenes/Two.json", R"({"objects":[{"name":"InTwo"}]})");
    engine::SceneLibrary::Of(*world).LoadNow("One");
    SceneObject& keeper = world->CreateObject("Keeper");
    world->KeepAcrossScenes(keeper);
    // A Ref, because the next load destroys this object: the Ref then reads as empty, where a raw
    // pointer would dangle.
    Ref<SceneObject> inOne(world->Find("InOne"));
    engine::SceneLibrary::Of(*world).LoadNow("Two");
    EXPECT_FALSE(inOne);
    EXPECT_NE(world->Find("Keeper"), nullptr);
    EXPECT_NE(world->Find("InTwo"), nullptr);
    EXPECT_EQ(world->ActiveScene().Name(), "Two");
}

}  // namespace
