/*
 * Calls the debug components directly, mostly through their public methods, and reads the outcome
 * from their fields, the scene or a captured log. Each test builds its objects in the fixture's
 * world. Some state lives outside that world: the device description, the debug-build flag, the
 * switch for debug messages and the label of the on-screen log. A test that changes one of these
 * puts it back, or leaves it to TearDown, so that the next test starts from the same state. A log
 * capture has to exist before the call whose message it should hold.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/EntityManager.h"
#include "game/missions/BaseTask.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/player/PlayerManager.h"
#include "game/shell/debug/CheatManager.h"
#include "game/shell/debug/DebugController.h"
#include "game/shell/debug/DebugText.h"
#include "game/shell/debug/PrefabsSetuper.h"
#include "game/shell/debug/SmallTools.h"
#include "game/shell/debug/TestsHelper.h"
#include "game/shell/debug/TransformTweaker.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/shell/GameManager.h"
#include "game/shell/MiniMap.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class DebugToolsTest : public testing_support::WorldTest {
protected:
    // The memory size set by the RAM test would otherwise reach the tests after it.
    void TearDown() override {
        Device() = DeviceInfo{};
        WorldTest::TearDown();
    }
};

TEST_F(DebugToolsTest, RamCheckAgainstTheMinimum) {
    auto* check = world->CreateObject("Ram").AddComponent<game::CheckRAM>();
    EXPECT_EQ(check->minRAMRequired, 2048);
    struct Case {
        int memory;
        const char* line;
        bool highEnd;
    };
    // The minimum is inclusive: 2047 falls one short and 2048 is enough.
    for (const Case& c : {Case{2047, "Device does not meet the minimum RAM requirements.", false},
                          Case{2048, "Device has sufficient RAM.", true}}) {
        Device().systemMemoryMB = c.memory;
        // A new capture for each pass, so a line logged in the previous one cannot satisfy the
        // check.
        LogCapture log;
        check->CheckDeviceRam();
        EXPECT_TRUE(log.Contains(c.line)) << c.memory;
        EXPECT_EQ(check->highEndDevice, c.highEnd);
    }
}

TEST_F(DebugToolsTest, TweakerCopiesTheChosenValuesIntoNamedChildren) {
    SceneObject& from = world->CreateObject("From");
    SceneObject& to = world->CreateObject("To");
    auto* tweaker = world->CreateObject("Tweaker").AddComponent<game::TransformTweaker>();
    LogCapture log;
    // The refusals come in order: missing transforms first, then, once both are set, no option
    // chosen. Both are logged as errors and nothing is thrown.
    tweaker->Tweak();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not set target transform or changable transform"));
    tweaker->TargetTransform.Reset(&from.GetTransform());
    tweaker->ChangeableTransform.Reset(&to.GetTransform());
    tweaker->Tweak();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "At least one option should be selected in 'what to copy'"));

    // Builds From/Arm/Hand and To/Arm/Hand. The two sides are matched by name, so the names must
    // agree at each level.
    SceneObject& arm = world->CreateObject("Arm");
    arm.GetTransform().SetParent(&from.GetTransform(), false);
    arm.GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    SceneObject& hand = world->CreateObject("Hand");
    hand.GetTransform().SetParent(&arm.GetTransform(), false);
    hand.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    SceneObject& toArm = world->CreateObject("Arm");
    toArm.GetTransform().SetParent(&to.GetTransform(), false);
    SceneObject& toHand = world->CreateObject("Hand");
    toHand.GetTransform().SetParent(&toArm.GetTransform(), false);
    // Makes the source scale differ from the target's 1, so the last check can tell that copying
    // positions left the scale alone.
    from.GetTransform().SetLocalScale({3.f, 3.f, 3.f});
    tweaker->copyLocalValue = true;
    tweaker->copyPosition = true;
    tweaker->recursive = true;
    // Depth 1 reaches Arm, a direct child, and stops before Hand, which keeps its zero position
    // although the source has (0, 1, 0).
    tweaker->howDeep = 1;
    tweaker->Tweak();
    EXPECT_EQ(toArm.GetTransform().LocalPosition(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(toHand.GetTransform().LocalPosition(), glm::vec3(0.f)) << "one level deep only";
    EXPECT_EQ(to.GetTransform().LocalScale(), glm::vec3(1.f)) << "scale not chosen";
}

TEST_F(DebugToolsTest, TestsHelperThrowsWithoutASuitableEntity) {
    auto* helper = world->CreateObject("Helper").AddComponent<game::TestsHelper>();
    // Turns a thrown message into a string, with a fixed text when nothing is thrown, so a failure
    // shows what happened. It catches std::runtime_error and types derived from it; other
    // exceptions pass through and fail the test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { helper->SetDamage(); }), "Don't have hit entity for set damage");
    EXPECT_EQ(message([&] { helper->ChangeOnRagdoll(); }), "Don't have hit entity for change on ragdoll");
    // A plain HitEntity gets past the check for a missing entity but is still refused, with a
    // different message, as one that cannot become a ragdoll.
    auto* crate = world->CreateObject("Crate").AddComponent<game::HitEntity>();
    helper->CurrentHitEntity.Reset(crate);
    EXPECT_EQ(message([&] { helper->ChangeOnRagdoll(); }), "Can't change on ragdoll");
}

TEST_F(DebugToolsTest, ClearPrefsDeletesTheWholeSave) {
    // Written first, so that its absence after the click proves the deletion.
    Preferences().SetString("SomeKey", "value");
    world->CreateObject("Clear").AddComponent<game::ClearPrefsButton>()->Click();
    EXPECT_FALSE(Preferences().HasKey("SomeKey"));
}

TEST_F(DebugToolsTest, CheatPanelShowsOnlyInDebugBuilds) {
    // The flag is static, so the value found here is put back after the loop.
    const bool debug = Log::IsDebugBuild();
    for (bool build : {true, false}) {
        Log::SetDebugBuild(build);
        SceneObject& panel = world->CreateObject("Panel");
        SceneObject& o = world->CreateObject("Cheats");
        // Kept inactive until the panel is linked. The manager decides on the panel when it comes
        // on, and the check follows without a frame in between.
        o.SetActive(false);
        o.AddComponent<game::CheatManager>()->cheatPanel.Reset(&panel);
        o.SetActive(true);
        EXPECT_EQ(panel.ActiveSelf(), build);
    }
    Log::SetDebugBuild(debug);
}

TEST_F(DebugToolsTest, CompleteTaskMovesTheMarkedMissionOn) {
    auto* cheats = world->CreateObject("Cheats").AddComponent<game::CheatManager>();
    world->CreateObject("Events").AddComponent<game::GameEventManager>();
    game::GameEventManager& events = game::GameEventManager::Instance();
    // The marked mission is remembered because the test later points it at a local object; left in
    // place, that pointer would dangle after the return.
    game::Qwest* before = events.MarkedQwest;
    LogCapture log;
    const bool showDebugs = game::GameManager::ShowDebugs;
    game::GameManager::ShowDebugs = true;
    // The case without a marked mission: the call must log and return instead of following the
    // null pointer.
    events.MarkedQwest = nullptr;
    cheats->CompleteTask();
    EXPECT_TRUE(log.Contains("no marked qwest"));
    std::vector<std::unique_ptr<game::BaseTask>> tasks;
    tasks.push_back(std::make_unique<game::BaseTask>());
    tasks.push_back(std::make_unique<game::BaseTask>());
    // The link must be taken before the list is moved away. It stays valid afterwards, since
    // moving the vector hands over the owning pointers and leaves the tasks where they are in
    // memory.
    tasks[0]->NextTask = tasks[1].get();
    game::Qwest qwest(std::move(tasks));
    events.MarkedQwest = &qwest;
    cheats->CompleteTask();
    // Completing the first task follows its NextTask to the second.
    EXPECT_EQ(qwest.currentTask, qwest.TasksList[1].get());
    events.MarkedQwest = before;
    game::GameManager::ShowDebugs = showDebugs;
}

TEST_F(DebugToolsTest, TeleportLandsOnTheGroundUnderTheMarkOrStays) {
    // Installed before the ground's collider is added, so there is a physics world for it to
    // belong to.
    PhysicsWorld::Install(*world);
    world->CreateObject("PlayerManager").AddComponent<game::PlayerManager>();
    SceneObject& heroObject = world->CreateObject("Hero");
    heroObject.GetTransform().SetPosition({0.f, 1.f, 0.f});
    auto& hero = *heroObject.AddComponent<game::Human>();
    hero.Init();
    // Registers the hero as the player, who is the one Teleport is expected to move.
    game::EntityManager::Instance().RegisterPlayer(hero);
    SceneObject& ground = world->CreateObject("Ground");
    // A box 1 high centred at y = -0.5 has its top at y = 0. It covers x from 40 to 60 and z from
    // -10 to 10, so the first mark lies above it and the second far outside.
    ground.GetTransform().SetPosition({50.f, -0.5f, 0.f});
    ground.AddComponent<BoxCollider>()->SetSize({20.f, 1.f, 20.f});
    SceneObject& mark = world->CreateObject("Mark");
    auto* map = world->CreateObject("Map").AddComponent<game::MiniMap>();
    map->UserMark.Reset(&mark.GetTransform());
    auto* cheats = world->CreateObject("Cheats").AddComponent<game::CheatManager>();
    Frames(1);
    // Passes the positions set above to the physics world, so the search for ground finds the box
    // where it stands.
    PhysicsWorld::Of(*world)->SyncTransforms();

    mark.GetTransform().SetPosition({50.f, 0.f, 3.f});
    cheats->Teleport();
    EXPECT_NEAR(glm::distance(heroObject.GetTransform().Position(), glm::vec3(50.f, 0.f, 3.f)), 0.f, 1e-3f);

    LogCapture log;
    mark.GetTransform().SetPosition({500.f, 0.f, 0.f});  // open sea: nothing below
    cheats->Teleport();
    // The hero stays where the first teleport put him, and is not sent back to his starting place.
    EXPECT_NEAR(glm::distance(heroObject.GetTransform().Position(), glm::vec3(50.f, 0.f, 3.f)), 0.f, 1e-3f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no ground under the map mark"));
}

TEST_F(DebugToolsTest, FrameCounterMeasuresOnceASecondInDebugMode) {
    const bool debug = Log::IsDebugBuild();
    // The counter starts as in a release build, which must leave DebugMode off. The flag is put
    // back right after that first frame, and the mode is then switched on by hand.
    Log::SetDebugBuild(false);
    auto* counter = world->CreateObject("Fps").AddComponent<game::DebugController>();
    Frames(1);
    Log::SetDebugBuild(debug);
    EXPECT_FALSE(counter->DebugMode);
    counter->DebugMode = true;
    // Just over a second, so that one measurement has been taken; frames of 0.02 s make 50 a
    // second.
    Frames(51, 0.02f);  // 1.02 s
    EXPECT_NEAR(counter->FPS, 50.f, 0.01f);
}

TEST_F(DebugToolsTest, PrefabsSetuperPlacesTheHoldersTemplates) {
    SceneObject& lamp = TemplateLibrary::Of(*world).Create("Lamp");
    SceneObject& car = TemplateLibrary::Of(*world).Create("Car");
    SceneObject& plain = world->CreateObject("Plain holder");
    plain.GetTransform().SetPosition({1.f, 0.f, 0.f});
    SceneObject& spot = world->CreateObject("Spot holder");
    // Inactive, so the respawner added next does not start and place a car of its own.
    spot.SetActive(false);
    spot.AddComponent<game::ObjectRespawner>()->ObjectPrefab.object.Reset(&car);
    auto* setuper = world->CreateObject("Setuper").AddComponent<game::PrefabsSetuper>();
    setuper->Prefab.object.Reset(&lamp);
    // The plain holder gets the setuper's own template, the lamp. The other has a respawner, whose
    // template, the car, takes precedence.
    setuper->Holders = {Ref<Transform>(&plain.GetTransform()), Ref<Transform>(&spot.GetTransform())};
    setuper->SetMeUp();
    // An assertion that stops the test, because the next lines index into the list.
    ASSERT_EQ(setuper->LastCreated().size(), 2u);
    EXPECT_EQ(setuper->LastCreated()[0]->Name(), "Lamp(Clone)");
    EXPECT_EQ(setuper->LastCreated()[0]->GetTransform().Position(), glm::vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(setuper->LastCreated()[1]->Name(), "Car(Clone)");
    setuper->DeleteLastCreated();
    EXPECT_EQ(world->Find("Lamp(Clone)"), nullptr);
}

TEST_F(DebugToolsTest, DebugTextAppendsLines) {
    // Sent while no label is set, so the line is dropped and not kept for later: the final text
    // has no "lost" in it.
    game::UITemplate::Debug::LogMessage("lost");  // no label: nothing
    auto* label = world->CreateObject("Log").AddComponent<Text>();
    label->SetText("start");
    game::UITemplate::Debug::logText.Reset(label);
    game::UITemplate::Debug::LogMessage("one");
    game::UITemplate::Debug::LogMessage("two");
    EXPECT_EQ(label->GetText(), "start\none\ntwo");
    // The label belongs to this test's world while the link is static, so it is cleared before the
    // world goes.
    game::UITemplate::Debug::logText.Reset(nullptr);
}

}  // namespace
