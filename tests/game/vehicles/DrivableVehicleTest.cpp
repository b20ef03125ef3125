/*
 * Checks what a drivable vehicle promises the code around it and where the kinds differ: who may
 * enter, where a driver gets out, which events are raised, and how water, body colour, mass and
 * distance are handled. Tests build vehicles through Vehicle<T> and either set state by hand and
 * call a method directly, or run frames when a timed check has to find the state itself. Drive,
 * GetOut, Init and DeInit form the cycle behind many of them: Drive binds a controller issued from
 * a template, GetOut or DeInit releases it, and the vehicle can be initialised again.
 * VehicleEventsTest adds a listening achievement so that the sequence of events can be compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/missions/Achievement.h"
#include "game/missions/GameEventManager.h"
#include "game/player/Player.h"
#include "game/population/DriverStatus.h"
#include "game/shell/DangerIndicator.h"
#include "engine/ui/Text.h"
#include "engine/platform/LogCapture.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/rides/AnimalSpecific.h"
#include "game/vehicles/rides/DrivableAnimal.h"
#include "game/vehicles/rides/DrivableBike.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/helicopter/DrivableHelicopter.h"
#include "game/vehicles/helicopter/HelicopterController.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/train/DrivableTrain.h"
#include "VehicleFixture.h"

using namespace game;
using vehicle_testing::VehicleWorld;

namespace {

// Base of the tests here and of VehicleEventsTest; it adds to the vehicle world the means to block
// a door.
class DrivableVehicleTest : public VehicleWorld {
protected:
    // A wall box on the "Default" layer.
    engine::SceneObject& Wall(const glm::vec3& centre, const glm::vec3& size) {
        engine::SceneObject& o = world->CreateObject("Wall");
        o.GetTransform().SetPosition(centre);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
        // Hands the new pose to physics at once, because the door test queries the wall without
        // running a frame in between.
        engine::PhysicsWorld::Of(*world)->SyncTransforms();
        return o;
    }
    // A layer mask holds one bit per layer. Wall sets no layer, so its box stays on layer 0, the
    // bit set here.
    static constexpr uint32_t kDefaultMask = 1u << 0;
};

// The vehicle type alone does not identify a kind: the animal and the train report Motorbike like
// the motorcycle, and differ from it in posing the rider themselves. The tank and the mech are the
// two without enter and exit animations.
TEST_F(DrivableVehicleTest, KindsReportTheirKindAnimationsAndWhoPosesTheRider) {
    struct Case {
        const char* kind;
        DrivableVehicle* vehicle;
        VehicleType type;
        bool animated;
        bool posesRider;
    };
    const Case cases[] = {
        {"base", &Vehicle<DrivableVehicle>(), VehicleType::Car, true, false},
        {"car", &Vehicle<DrivableCar>(), VehicleType::Car, true, false},
        {"motorcycle", &Vehicle<DrivableMotorcycle>(), VehicleType::Motorbike, true, false},
        {"bicycle", &Vehicle<DrivableBike>(), VehicleType::Bicycle, true, true},
        {"animal", &Vehicle<DrivableAnimal>(), VehicleType::Motorbike, true, true},
        {"train", &Vehicle<DrivableTrain>(), VehicleType::Motorbike, true, true},
        {"tank", &Vehicle<DrivableTank>(), VehicleType::Tank, false, false},
        {"helicopter", &Vehicle<DrivableHelicopter>(), VehicleType::Copter, true, false},
        {"mech", &Vehicle<DrivableMech>(), VehicleType::Mech, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.vehicle->GetVehicleType(), c.type) << c.kind;
        EXPECT_EQ(c.vehicle->HasEnterAnimation(), c.animated) << c.kind;
        EXPECT_EQ(c.vehicle->HasExitAnimation(), c.animated) << c.kind;
        EXPECT_EQ(c.vehicle->IsControlsPlayerAnimations(), c.posesRider) << c.kind;
    }
    // The flag switches off the exit animation alone; entering stays animated.
    auto& car = Vehicle<DrivableCar>();
    car.HasExitAnim = false;
    EXPECT_FALSE(car.HasExitAnimation());
    EXPECT_TRUE(car.HasEnterAnimation());
}

// A row departs from the standing case in one respect, except the last, which adds a wet sensor to
// deep water. The car refuses at exactly 20 per second but not at 19.9, and also refuses for the
// Racer tag, a transformer, a door being opened and deep water. The motorcycle refuses in the last
// row alone, where the deep flag and the sensor agree.
TEST_F(DrivableVehicleTest, WhoCanBeEnteredBySpeedTagLockAndWater) {
    struct Case {
        const char* what;
        float speed;
        const char* tag;
        bool transformer;
        bool doorLock;
        bool deepInWater;
        bool sensorInWater;
        bool car, motorcycle;  // expected
    };
    const Case cases[] = {
        {"standing", 0.f, "Untagged", false, false, false, false, true, true},
        {"19.9 per second", 19.9f, "Untagged", false, false, false, false, true, true},
        {"20 per second", 20.f, "Untagged", false, false, false, false, false, true},
        {"a racer", 0.f, "Racer", false, false, false, false, false, true},
        {"the player's racer", 0.f, "PlayerRacer", false, false, false, false, true, true},
        {"a transformer", 0.f, "Untagged", true, false, false, false, false, true},
        {"a door opening", 0.f, "Untagged", false, true, false, false, false, true},
        {"deep in water, sensor dry", 0.f, "Untagged", false, false, true, false, false, true},
        {"deep in water, sensor wet", 0.f, "Untagged", false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        // A fresh pair for each row, so no tag, speed or flag carries over from the row before.
        auto& car = Vehicle<DrivableCar>();
        auto& moto = Vehicle<DrivableMotorcycle>();
        for (DrivableVehicle* v : {static_cast<DrivableVehicle*>(&car), static_cast<DrivableVehicle*>(&moto)}) {
            v->MainRigidbody()->SetVelocity(glm::vec3(0.f, 0.f, c.speed));
            v->Owner().SetTag(c.tag);
            v->isTransformer = c.transformer;
            // The deep flag and the sensor's reading are set separately and no frame runs before
            // the check, so they can disagree, as the "sensor dry" row needs.
            v->DeepInWater = c.deepInWater;
            auto* sensor = v->Owner().AddComponent<WaterSensor>();
            sensor->currSurfaceStatePack.InWater = c.sensorInWater;
            v->WaterSensor.Reset(sensor);
        }
        // Set on the car alone, so for the motorcycle the "a door opening" row is the same as
        // standing still.
        car.whileDoorOpenLock = c.doorLock;
        EXPECT_EQ(car.IsAbleToEnter(), c.car) << c.what;
        EXPECT_EQ(moto.IsAbleToEnter(), c.motorcycle) << c.what;
    }
}

// Both vehicles stand at x 10 with exit points 1.5 to each side. For the car the two methods agree
// on the side: a point at x 12 makes PointOnTheLeft true, and GetExitPosition(true) gives x 11.5.
// The motorcycle answers the same true with x 8.5, so the flag cannot be read as a fixed side
// without knowing the kind.
TEST_F(DrivableVehicleTest, SidesAndExitPointsAreMirroredOnAMotorcycle) {
    auto& car = Vehicle<DrivableCar>(glm::vec3(10.f, 0.f, 0.f));
    auto& moto = Vehicle<DrivableMotorcycle>(glm::vec3(10.f, 0.f, 0.f));
    // The vehicle's right is +x.
    EXPECT_TRUE(car.PointOnTheLeft(glm::vec3(12.f, 0.f, 0.f)));
    EXPECT_FALSE(car.PointOnTheLeft(glm::vec3(8.f, 0.f, 0.f)));
    const glm::vec3 left(8.5f, 0.f, 0.f), right(11.5f, 0.f, 0.f);
    EXPECT_EQ(car.GetExitPosition(true), right);
    EXPECT_EQ(car.GetExitPosition(false), left);
    EXPECT_EQ(moto.GetExitPosition(true), left);
    EXPECT_EQ(moto.GetExitPosition(false), right);
}

// An index past the list is tolerated: the first entry point is used and the log names the index
// that was asked for.
TEST_F(DrivableVehicleTest, AMissingEntryPointFallsBackToTheFirstWithALogLine) {
    auto& car = Vehicle<DrivableCar>();
    engine::LogCapture log;
    EXPECT_EQ(car.EnterFromPosition(3), car.VehiclePoints.EnterFromPositions[0].Get());
    EXPECT_TRUE(log.Contains("has no entry point 3, using entry point 0"));
    // With the list empty there is no first point to fall back on. EnterFromPosition then returns
    // null, which a caller has to expect, while GetExitPosition still gives a usable place, the
    // vehicle's own position.
    car.VehiclePoints.EnterFromPositions.clear();
    EXPECT_EQ(car.EnterFromPosition(1), nullptr);
    EXPECT_EQ(car.GetExitPosition(true), car.GetTransform().Position());
}

// The result speaks for the left side only: a wall on the right alone returns false and keeps the
// left offset. With the left blocked the driver goes 2 to the right, and with both blocked 3 up.
// The offset is written even when nothing is blocked.
TEST_F(DrivableVehicleTest, ABlockedDoorSendsTheDriverRightOrOverTheRoof) {
    struct Case {
        const char* what;
        bool leftWall, rightWall;
        bool blocked;
        glm::vec3 offset;
    };
    const Case cases[] = {
        {"both sides free", false, false, false, glm::vec3(-2.f, 0.f, 0.f)},
        {"left blocked", true, false, true, glm::vec3(2.f, 0.f, 0.f)},
        {"both blocked", true, true, true, glm::vec3(0.f, 3.f, 0.f)},
        {"right blocked only", false, true, false, glm::vec3(-2.f, 0.f, 0.f)},
    };
    for (const Case& c : cases) {
        // The row's index, taken from its address in the array, spaces the cases 40 apart along z
        // (the third stands at z 80), so walls from earlier rows cannot reach a later car.
        const glm::vec3 at(0.f, 0.f, 40.f * float(&c - cases));
        auto& car = Vehicle<DrivableCar>(at);
        // The box is 0.5 thick around x -1.5, so it covers -1.75 to -1.25 and stands between the
        // car's centre and the exit point at -2.
        if (c.leftWall) Wall(at + glm::vec3(-1.5f, 0.f, 0.f), glm::vec3(0.5f, 4.f, 4.f));
        if (c.rightWall) Wall(at + glm::vec3(1.5f, 0.f, 0.f), glm::vec3(0.5f, 4.f, 4.f));
        // Starts at a value that matches no expected component, so an offset left unwritten fails
        // the checks below.
        glm::vec3 offset(9.f);
        EXPECT_EQ(car.IsDoorBlockedOffset(kDefaultMask, nullptr, offset, true), c.blocked) << c.what;
        EXPECT_NEAR(offset.x, c.offset.x, 1e-4f) << c.what;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-4f) << c.what;
        EXPECT_NEAR(offset.z, c.offset.z, 1e-4f) << c.what;
    }
}

// AddObstacle returns whether it added one, so a second call without a removal gives false and
// leaves a single component.
TEST_F(DrivableVehicleTest, ObstacleIsAddedOnceInTheSourceBoxAndRemoved) {
    auto& car = Vehicle<DrivableCar>();
    EXPECT_TRUE(car.AddObstacle());
    EXPECT_FALSE(car.AddObstacle());
    auto* obstacle = car.Owner().GetComponent<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->Shape(), engine::NavMeshObstacleShape::Box);
    EXPECT_EQ(obstacle->Size(), glm::vec3(2.f, 1.5f, 4.f));
    // Half of the height 1.5, which puts the bottom of the box at the vehicle's origin rather than
    // its middle.
    EXPECT_EQ(obstacle->Center(), glm::vec3(0.f, 0.75f, 0.f));
    EXPECT_TRUE(obstacle->Carving());
    EXPECT_FALSE(obstacle->CarveOnlyStationary());
    car.RemoveObstacle();
    // The removed component is looked for after a frame has passed, not straight after the call;
    // code that needs it gone should allow for that.
    Frames(1);
    EXPECT_EQ(car.Owner().GetComponent<engine::NavMeshObstacle>(), nullptr);
    EXPECT_TRUE(car.AddObstacle());

    // The helicopter also switches a separate object on and off together with its own obstacle, so
    // the two calls have to stay paired.
    auto& heli = Vehicle<DrivableHelicopter>();
    engine::SceneObject& extra = world->CreateObject("Extra");
    extra.SetActive(false);
    heli.AdditionalObstacles.Reset(&extra);
    heli.AddObstacle();
    EXPECT_TRUE(extra.ActiveSelf());
    heli.RemoveObstacle();
    EXPECT_FALSE(extra.ActiveSelf());
}

// Follows one controller through a whole ride. Drive parents it to the vehicle, initialises it,
// gives the vehicle the player's faction, stops the body and hides the simple model; GetOut undoes
// the binding, the faction and the hiding.
TEST_F(DrivableVehicleTest, DriveBindsOnePooledControllerAndGetOutGivesItBack) {
    Human& hero = Hero();
    auto& car = Vehicle<DrivableCar>();
    engine::SceneObject& simple = world->CreateObject("Simple");
    car.SimpleModel.Reset(&simple);
    // Cleared beforehand so that the later check proves Drive sets it back to true.
    car.AnimateGetInOut = false;
    car.MainRigidbody()->SetVelocity(glm::vec3(3.f, 0.f, 0.f));
    car.Drive(&hero);
    // Kept as a plain pointer past GetOut. That works because the controller is switched off and
    // returned to the pool, not destroyed.
    VehicleController* bound = car.controller.Get();
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetTransform().Parent(), &car.GetTransform());
    EXPECT_EQ(bound->DrivableVehicle.Get(), &car);
    EXPECT_TRUE(bound->IsInitialized);
    EXPECT_EQ(car.GetVehicleStatus()->Faction, Faction::Player);
    EXPECT_EQ(car.MainRigidbody()->Velocity(), glm::vec3(0.f));
    EXPECT_FALSE(simple.ActiveSelf());
    EXPECT_TRUE(car.AnimateGetInOut);
    car.Drive(&hero);
    EXPECT_EQ(car.controller.Get(), bound) << "a second Drive binds nothing";

    car.GetOut();
    EXPECT_EQ(car.controller.Get(), nullptr);
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
    EXPECT_FALSE(bound->IsInitialized);
    EXPECT_FALSE(bound->Owner().ActiveSelf()) << "back in the pool";
    EXPECT_TRUE(simple.ActiveSelf());
    EXPECT_EQ(car.GetVehicleStatus()->Faction, Faction::NoneFaction);
}

// Unlike the car above, which falls back to NoneFaction, an animal stays on the player's side
// after GetOut and also after ResetDriver.
TEST_F(DrivableVehicleTest, ARiddenAnimalKeepsItsFactionWhenTheRiderLeaves) {
    Human& hero = Hero();
    auto& animal = Vehicle<DrivableAnimal>();
    animal.Owner().AddComponent<AnimalSpecific>();
    animal.Drive(&hero);
    animal.GetOut();
    EXPECT_EQ(animal.GetVehicleStatus()->Faction, Faction::Player);
    animal.ResetDriver();
    EXPECT_EQ(animal.GetVehicleStatus()->Faction, Faction::Player);
}

// The two calls treat a missing template differently: Init throws, with the object's name at the
// front of the message, while Drive returns normally and leaves the controller null.
TEST_F(DrivableVehicleTest, IssueWithoutAControllerTemplateFailsWithItsName) {
    auto& car = Vehicle<DrivableCar>(glm::vec3(0.f), "Van");
    car.VehicleControllerPrefab.Reset();
    try {
        car.Init();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Van DrivableVehicle is missing VehicleControllerPrefab");
    }
    Human& hero = Hero();
    car.Drive(&hero);
    EXPECT_EQ(car.controller.Get(), nullptr);
}

TEST_F(DrivableVehicleTest, HelicopterStandsOnTheGroundUnlessItsFlightSaysOtherwise) {
    auto& heli = Vehicle<DrivableHelicopter>();
    // With no controller bound there is no flight to ask, and the answer is true.
    EXPECT_TRUE(heli.IsGrounded());
    engine::SceneObject& flightTemplate = world->CreateObject("HeliController");
    flightTemplate.SetActive(false);
    flightTemplate.AddComponent<HelicopterController>();
    // Has to come before Drive, which takes its controller from this template; the cast below
    // succeeds only for a controller of that type.
    heli.VehicleControllerPrefab.Reset(&flightTemplate);
    heli.Drive(&Hero());
    auto* flight = dynamic_cast<HelicopterController*>(heli.controller.Get());
    ASSERT_NE(flight, nullptr);
    // Once a controller is bound its flag decides, although the helicopter itself has not moved.
    flight->isGrounded = false;
    EXPECT_FALSE(heli.IsGrounded());
}

// An achievement that writes down the vehicle events it hears.
class VehicleEventsHeard : public Achievement {
public:
    // Holds a word for the event and the name of the vehicle's object, in the order heard, so one
    // comparison covers kind, vehicle and sequence.
    std::vector<std::string> heard;
    void GetIntoVehicleEvent(DrivableVehicle* v) override { heard.push_back("in " + v->Owner().Name()); }
    void GetOutVehicleEvent(DrivableVehicle* v) override { heard.push_back("out " + v->Owner().Name()); }
    // Despite its name, this is the event for a driver drowning, which is why it is noted down as
    // such.
    void VehicleDrawingEvent(DrivableVehicle* v) override { heard.push_back("drowning " + v->Owner().Name()); }
};

class VehicleEventsTest : public DrivableVehicleTest {
protected:
    void SetUp() override {
        // The base goes first, because the listener is created in the world it sets up.
        DrivableVehicleTest::SetUp();
        heard = world->CreateObject("Heard").AddComponent<VehicleEventsHeard>();
        GameEventManager::Instance().activeAchievements.emplace_back(heard);
    }
    VehicleEventsHeard* heard = nullptr;
};

TEST_F(VehicleEventsTest, TheBusHearsTheEntryAtDriveAndTheExitOnceTheControllerHasLetGo) {
    auto& car = Vehicle<DrivableCar>(glm::vec3(0.f), "Car");
    car.Drive(&Hero());
    EXPECT_EQ(heard->heard, std::vector<std::string>{"in Car"});
    car.Drive(&Hero());
    EXPECT_EQ(heard->heard.size(), 1u) << "a second Drive raises nothing";
    car.GetOut();
    EXPECT_EQ(heard->heard, (std::vector<std::string>{"in Car", "out Car"}));
    // The exit event depends on a controller having been bound, so calling GetOut twice is
    // harmless to listeners.
    car.GetOut();
    EXPECT_EQ(heard->heard.size(), 2u) << "no controller, no exit event";

    // This entry is the third event, after "in" and "out". DeInit then releases the controller
    // without adding a fourth, so a listener cannot count on an exit for each entry.
    car.Drive(&Hero());
    car.DeInit();
    EXPECT_EQ(car.controller.Get(), nullptr);
    EXPECT_EQ(heard->heard.size(), 3u) << "a vehicle returned while driven raises no exit";
}

TEST_F(VehicleEventsTest, ADriverDeepInWaterDrownsAndTheAchievementsHearIt) {
    auto& car = Vehicle<DrivableCar>(glm::vec3(0.f), "Car");
    auto* sensor = car.Owner().AddComponent<WaterSensor>();
    car.WaterSensor.Reset(sensor);
    auto* driver = world->CreateObject("Driver").AddComponent<DriverStatus>();
    // The driver is put in place without Drive, so no entry event is raised and the list can be
    // expected to hold the drowning alone.
    car.CurrentDriver.Reset(driver);
    // Steps the vehicle directly rather than through frames. The first step, with a dry sensor,
    // shows that having a driver and a sensor raises nothing by itself.
    car.OnPhysicsStep();
    EXPECT_TRUE(heard->heard.empty());
    sensor->currSurfaceStatePack.InWater = true;
    car.DeepInWater = true;
    car.OnPhysicsStep();
    EXPECT_EQ(heard->heard, std::vector<std::string>{"drowning Car"});
}

TEST_F(DrivableVehicleTest, APoolAtItsMaximumLeavesTheVehicleParkedAndUntouched) {
    Human& hero = Hero();
    auto& car = Vehicle<DrivableCar>();
    engine::SceneObject& wheels = world->CreateObject("Wheels");
    engine::SceneObject& substrate = world->CreateObject("Substrate");
    // Wheels start off and the substrate on, so a Drive that switched either one before learning
    // that the pool is empty would show.
    wheels.SetActive(false);
    car.Wheels.Reset(&wheels);
    car.VehicleSubstrateColider.Reset(&substrate);
    car.MainRigidbody()->SetVelocity(glm::vec3(0.f, 0.f, 3.f));
    // Takes the 100 controllers the pool will issue for this template and gives none back, so the
    // request made by Drive comes back empty.
    for (int i = 0; i < 100; ++i) ASSERT_NE(pool->GetFromPool(&ControllerTemplate()), nullptr);
    engine::LogCapture log;
    car.Drive(&hero);
    EXPECT_TRUE(log.Contains("Vehicle got no driving controller from the pool"));
    EXPECT_EQ(car.controller.Get(), nullptr);
    EXPECT_FALSE(wheels.ActiveSelf());
    EXPECT_TRUE(substrate.ActiveSelf());
    EXPECT_EQ(car.GetVehicleStatus()->Faction, Faction::NoneFaction);
    // A successful Drive zeroes the velocity, so the unchanged 3 shows that the controller is
    // obtained before the vehicle is altered.
    EXPECT_EQ(car.MainRigidbody()->Velocity(), glm::vec3(0.f, 0.f, 3.f));
}

TEST_F(DrivableVehicleTest, TheBodyColourIsPickedOnceAndPaintsTheLastBodyMaterial) {
    auto& car = Vehicle<DrivableCar>();
    auto material = [](const char* name) { return std::make_shared<engine::Material>(name); };
    car.BodyMaterials = {material("Red"), material("Blue"), material("Green")};
    auto renderer = [&](std::vector<engine::MaterialPtr> materials) {
        engine::SceneObject& o = world->CreateObject("Part");
        o.GetTransform().SetParent(&car.GetTransform(), false);
        auto* r = o.AddComponent<engine::MeshRenderer>();
        r->SharedMaterials = std::move(materials);
        car.BodyRenderers.emplace_back(r);
        return r;
    };
    // The three parts cover the choice of slot. A lone material is painted whatever its name;
    // among several, the last one named as body is painted, here BodyB in slot 2 and not BodyA;
    // with no such name, nothing is painted.
    auto* single = renderer({material("Paint")});
    auto* three = renderer({material("BodyA"), material("Glass"), material("BodyB")});
    auto* none = renderer({material("Glass"), material("Chrome")});
    car.ChangeBodyColor(car.BodyRenderers);
    EXPECT_EQ(single->SharedMaterials[0]->Name(), "Paint") << "nothing without Tuning";
    // -1 stands for no colour picked yet; without Tuning the call neither picks nor paints.
    EXPECT_EQ(car.bodyMaterialIndex, -1);

    car.Tuning = true;
    car.Init();
    ASSERT_GE(car.bodyMaterialIndex, 0);
    EXPECT_EQ(car.matId, car.bodyMaterialIndex);
    // Read back from the index instead of naming a colour, since the test does not fix which of
    // the three is picked.
    const engine::MaterialPtr body = car.BodyMaterials[size_t(car.bodyMaterialIndex)];
    EXPECT_EQ(single->SharedMaterials[0], body);
    // The suffix shows that the slots left unpainted hold the renderer's own copies, while the
    // painted slot holds the very material from BodyMaterials.
    EXPECT_EQ(three->SharedMaterials[0]->Name(), "BodyA (Instance)");
    EXPECT_EQ(three->SharedMaterials[1]->Name(), "Glass (Instance)");
    EXPECT_EQ(three->SharedMaterials[2], body);
    EXPECT_EQ(none->SharedMaterials[0]->Name(), "Glass (Instance)");
    EXPECT_EQ(none->SharedMaterials[1]->Name(), "Chrome (Instance)");
    // One cycle could repeat a colour by luck. With three materials, an even new pick each time
    // would match ten times in a row about once in 59,049 runs.
    for (int i = 0; i < 10; ++i) {
        car.DeInit();
        car.Init();
        EXPECT_EQ(car.GetBodyMaterial(), body) << "kept across pool cycles";
    }
}

TEST_F(DrivableVehicleTest, CentreOfMassFollowsThePointAndTheInertiaTheUprightHull) {
    // Each axis takes the sum of the squares of the other two sides: 2.25 + 16 = 18.25 for x, 4 +
    // 16 = 20 for y and 4 + 2.25 = 6.25 for z. The factor for a mass of 1000 is 83, not the 83.33
    // of an exact twelfth, so a more exact formula would fail here.
    EXPECT_EQ(DrivableVehicle::BoxInertia(1000.f, glm::vec3(2.f, 1.5f, 4.f)),
              glm::vec3(83.f * 18.25f, 83.f * 20.f, 83.f * 6.25f));
    auto& car = Vehicle<DrivableCar>();
    // A quarter turn and a tilt, which would swap or stretch the sides if the hull were measured
    // as it stands in the world.
    car.GetTransform().SetEulerAngles(glm::vec3(0.f, 90.f, 30.f));
    car.GetTransform().SetLocalScale(glm::vec3(2.f, 1.f, 1.f));
    engine::Body& body = *car.MainRigidbody();
    body.SetMass(1000.f);
    body.SetAngularVelocity(glm::vec3(1.f, 2.f, 3.f));
    // The scale of 2 along x makes this box 2 x 1.5 x 4, the same hull as above, so the same
    // inertia is expected. The scale also turns the centre's local x of 0.5 into 1.
    car.GetVehicleStatus()->Owner().AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(1.f, 1.5f, 4.f));
    engine::SceneObject& centre = world->CreateObject("CenterOfMass");
    centre.GetTransform().SetParent(&car.GetTransform(), false);
    centre.GetTransform().SetLocalPosition(glm::vec3(0.5f, -0.3f, 0.2f));
    const glm::quat rotation = car.GetTransform().Rotation();
    car.ApplyCenterOfMass(&centre.GetTransform());
    const glm::vec3 com = body.CenterOfMass();
    EXPECT_NEAR(com.x, 1.f, 1e-5f);
    EXPECT_NEAR(com.y, -0.3f, 1e-5f);
    EXPECT_NEAR(com.z, 0.2f, 1e-5f);
    const glm::vec3 inertia = body.InertiaTensor(), expected(83.f * 18.25f, 83.f * 20.f, 83.f * 6.25f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(inertia[i], expected[i], 0.05f) << i;
    // Applying the centre of mass also stops any spin, so a caller that wants to keep it must set
    // it again.
    EXPECT_EQ(body.AngularVelocity(), glm::vec3(0.f));
    // A quaternion and its negative are the same rotation, hence the absolute value; a result near
    // 1 means the two match.
    EXPECT_GT(std::abs(glm::dot(car.GetTransform().Rotation(), rotation)), 1.f - 1e-5f) << "the rotation is restored";
}

TEST_F(DrivableVehicleTest, TheHeroDrowningInAVehicleStopsTheEngineAndIsWarned) {
    engine::SceneObject& panel = world->CreateObject("Danger");
    panel.SetActive(false);
    engine::SceneObject& indicatorObject = world->CreateObject("DangerIndicator");
    auto* indicator = indicatorObject.AddComponent<DangerIndicator>();
    indicator->Panel.Reset(&panel);
    indicator->Text.Reset(panel.AddComponent<engine::Text>());
    auto& car = Vehicle<DrivableCar>();
    auto* sensor = car.Owner().AddComponent<WaterSensor>();
    car.WaterSensor.Reset(sensor);
    game::Player* hero = nullptr;
    {
        engine::SceneObject& o = world->CreateObject("Player");
        // The test needs a game::Player here, so that the controller's player can be compared with
        // it and its health watched.
        hero = o.AddComponent<game::Player>();
        hero->Init();
        registry.RegisterPlayer(*hero);
    }
    car.Drive(hero);
    VehicleController& bound = *car.controller.Get();
    ASSERT_EQ(bound.player.Get(), hero);
    hero->Health.Setup(50.f, 100.f);
    hero->Health.RegenPerSecond = 10.f;
    // Water 2 above the car, deeper than the 0.8 it takes: the half-second check finds it.
    sensor->waterTriggersCount = 1;
    sensor->waterHeight = 2.f;
    // DeepInWater is not set by hand this time: enough frames pass for the vehicle to find the
    // depth itself, and for the health to regenerate measurably.
    Frames(45);
    EXPECT_TRUE(car.DeepInWater);
    EXPECT_FALSE(bound.engineEnabled);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(indicator->Text->GetText(), "You are drowning.");
    EXPECT_GT(hero->Health.Current, 50.f) << "health regenerates while driving";
    // The water height stays at 2, so it is the trigger count of zero that ends the drowning. The
    // engine and the warning recover within two frames, without a new Drive.
    sensor->waterTriggersCount = 0;
    Frames(2);
    EXPECT_TRUE(bound.engineEnabled);
    EXPECT_FALSE(indicator->IsActive);
}

}  // namespace

namespace {

TEST_F(DrivableVehicleTest, AVehicleLeftOutsideTheActiveSectorsGoesBackToThePoolUnlessItRacesOrWasPlaced) {
    // The camera is never moved from the origin, so the vehicle at 20, 20 is near it and those at
    // 480 are far away.
    engine::SceneObject& camera = world->CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    world->CreateObject("Sectors").AddComponent<SectorManager>();
    auto& tpl = Vehicle<DrivableCar>(glm::vec3(0.f), "Parked");
    // Switched off because it serves only as the template for the pool; the issued copies are what
    // the test watches.
    tpl.Owner().SetActive(false);
    struct Case {
        const char* tag;
        glm::vec3 at;
        bool returned;
    };
    const Case cases[] = {{"Untagged", {20.f, 0.f, 20.f}, false},
                          {"Untagged", {480.f, 0.f, 480.f}, true},
                          {"Racer", {480.f, 0.f, -480.f}, false},
                          {"PlayerRacer", {-480.f, 0.f, 480.f}, false}};
    // The references become null if their object is destroyed, which lets the test tell a vehicle
    // returned to the pool, alive but inactive, from a destroyed one.
    std::vector<engine::Ref<engine::SceneObject>> issued;
    for (const Case& c : cases) {
        engine::SceneObject* o = pool->GetFromPool(&tpl.Owner(), c.at, glm::quat(1.f, 0.f, 0.f, 0.f));
        ASSERT_NE(o, nullptr);
        // Tagged after issue but before any frame runs, so the first look at the vehicle already
        // sees the tag; both racing tags keep a distant vehicle in place.
        o->SetTag(c.tag);
        issued.emplace_back(o);
    }
    // Placed in the scene, far off: it stays, neither destroyed nor switched off.
    auto& placed = Vehicle<DrivableCar>(glm::vec3(480.f, 0.f, 480.f), "Placed");
    const engine::Ref<engine::SceneObject> placedRef(&placed.Owner());
    // 660 frames of a sixtieth make 11 s.
    Frames(660, 1.f / 60.f);  // past the second look, 10 s after the first
    for (size_t i = 0; i < issued.size(); ++i) {
        ASSERT_NE(issued[i].Get(), nullptr) << "returned, not destroyed";
        EXPECT_EQ(!issued[i]->ActiveSelf(), cases[i].returned) << cases[i].tag << " at " << cases[i].at.x;
    }
    ASSERT_NE(placedRef.Get(), nullptr);
    EXPECT_TRUE(placedRef->ActiveSelf());
}

}  // namespace
