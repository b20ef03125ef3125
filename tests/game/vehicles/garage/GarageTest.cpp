// The garage bay by the spawn: it holds the stored choice of vehicle (the default one with
// none), takes a new choice at once when free, waits while the hero sits in the bay's vehicle,
// something stands in the bay or the vehicle was driven away, never stays stuck on a parked
// vehicle the pool will not take, and keeps the choice over a restart.

#include <gtest/gtest.h>

#include <memory>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "game/progress/catalogue/GameItemVehicle.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/garage/GarageManager.h"
#include "game/vehicles/garage/GarageSensor.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Each test starts with the whole garage built and a vehicle already in the bay. The fields are
// plain pointers into the world, so they are good only as long as that world lives. Whoever
// replaces the world has to call BuildScene, which sets each of them again.
class GarageTest : public testing_support::WorldTest {
protected:
    // The order matters: the base supplies the world and the data directory, the preference store
    // opens in that directory, and only then is the scene built, because the garage picks its
    // vehicle from the stored choice while it starts.
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
        BuildScene();
    }
    void TearDown() override {
        // The base is torn down while the store is still open, and the store is closed last.
        WorldTest::TearDown();
        engine::Preferences().Close();
    }
    // A pooled vehicle template: the vehicle and its trigger box.
    engine::SceneObject& VehicleTemplate(const char* name) {
        engine::TemplateLibrary& templates = engine::TemplateLibrary::Of(*world);
        // The vehicle templates of one library share a single controller template: the first call
        // creates it and the next finds it by name.
        engine::SceneObject& controller = templates.Has("Controller") ? *templates.Find("Controller") : templates.Create("Controller");
        engine::SceneObject& t = templates.Create(name);
        t.AddComponent<DrivableVehicle>()->VehicleControllerPrefab.Reset(&controller);
        // The child begins as a live object of the scene, so it is converted before it is hung
        // under the template. Its box is the collider that Enters and Leaves hand to the sensor.
        engine::SceneObject& source = world->CreateObject("Source");
        world->ConvertToTemplate(source);
        source.GetTransform().SetParent(&t.GetTransform(), false);
        source.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        source.AddComponent<VehicleSource>();
        return t;
    }
    // Builds one catalogue entry. The ID is the value that gets stored as the choice, and the
    // prefab is what InBay is compared with. The entry hangs under the catalogue object, so it has
    // to be made before the catalogue's Init.
    GameItemVehicle& Item(engine::SceneObject& catalogue, const char* name, int32_t id, engine::SceneObject* prefab) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&catalogue.GetTransform(), false);
        auto* item = o.AddComponent<GameItemVehicle>();
        item->ID = id;
        item->Type = ItemsTypes::Vehicle;
        item->VehiclePrefab.object.Reset(prefab);
        return *item;
    }
    // The pool, the catalogue, the bay's spot with its sensor, one further spot and a gun.
    void BuildScene() {
        pool = world->CreateObject("PoolManager").AddComponent<PoolManager>();
        // BuildScene runs a second time in the restart test, so a template the library already has
        // is reused rather than created again under the same name.
        engine::SceneObject* defaultCar = engine::TemplateLibrary::Of(*world).Has("Default car")
                                              ? engine::TemplateLibrary::Of(*world).Find("Default car")
                                              : &VehicleTemplate("Default car");
        engine::SceneObject* sedanCar =
            engine::TemplateLibrary::Of(*world).Has("Sedan") ? engine::TemplateLibrary::Of(*world).Find("Sedan") : &VehicleTemplate("Sedan");
        engine::SceneObject& shop = world->CreateObject("Shop");
        shop.AddComponent<StuffManager>();
        engine::SceneObject& items = world->CreateObject("Items");
        items.GetTransform().SetParent(&shop.GetTransform(), false);
        auto* catalogue = items.AddComponent<ItemsManager>();
        // This entry takes the manager's own default ID, so it is the one the garage falls back on
        // when nothing usable is stored.
        defaultItem = &Item(items, "Default vehicle", GarageManager::DefaultVehicleId, defaultCar);
        sedan = &Item(items, "Sedan", 7001, sedanCar);
        catalogue->Init();

        engine::SceneObject& bayObject = world->CreateObject("Bay");
        // The bay and the spot are kept inactive until the garage is wired to them, so that their
        // components do not come to life with prefabs or references still unset.
        bayObject.SetActive(false);
        bay = bayObject.AddComponent<ControlableObjectRespawner>();
        // The bay is always built with the default template. If a sedan stands there after a
        // rebuild, it can only have come from the stored choice.
        bay->ObjectPrefab.object.Reset(defaultCar);
        bay->ObjectType = RespawnedObjectType::Entity;
        sensor = bayObject.AddComponent<GarageSensor>();
        sensor->GarageRespawner.Reset(bay);
        engine::SceneObject& spotObject = world->CreateObject("Spot");
        spotObject.SetActive(false);
        spot = spotObject.AddComponent<ControlableObjectRespawner>();
        spot->ObjectPrefab.object.Reset(sedanCar);
        spot->ObjectType = RespawnedObjectType::Entity;
        gun = &world->CreateObject("Gun");
        // Starts switched off, so that the resurrection test can see it being switched on.
        gun->SetActive(false);
        garage = world->CreateObject("Garage").AddComponent<GarageManager>();
        garage->MainRespawner.Reset(bay);
        garage->GarageSensor.Reset(sensor);
        garage->AllVehiclesRespawner.emplace_back(spot);
        garage->guns.emplace_back(gun);
        bayObject.SetActive(true);
        spotObject.SetActive(true);
        // After this frame the bay and the spot have their vehicles, and the tests read them
        // without running another.
        Frames(1);
    }
    // The template the bay's vehicle was copied from.
    engine::SceneObject* InBay() const {
        // Null for an empty bay. Going from the copy back to its template lets a test compare with
        // an item's prefab by pointer, whichever pooled copy stands there.
        engine::SceneObject* out = bay->GetControlledObject();
        return out ? pool->PrefabOf(out) : nullptr;
    }
    // The bay's trigger hears the vehicle come in or go out.
    void Enters(engine::SceneObject* vehicle) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(vehicle, nullptr);
        sensor->OnTriggerBegin(*vehicle->GetComponentInChildren<engine::BoxCollider>(true));
    }
    // There is no null check here: the caller must pass a vehicle that has a box in its children.
    void Leaves(engine::SceneObject* vehicle) { sensor->OnTriggerEnd(*vehicle->GetComponentInChildren<engine::BoxCollider>(true)); }
    // Counts in frames of 1/60 s and rounds to the nearest: 2.1 s gives 126 frames.
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

    PoolManager* pool = nullptr;
    GameItemVehicle* defaultItem = nullptr;
    GameItemVehicle* sedan = nullptr;
    ControlableObjectRespawner* bay = nullptr;
    ControlableObjectRespawner* spot = nullptr;
    GarageSensor* sensor = nullptr;
    GarageManager* garage = nullptr;
    engine::SceneObject* gun = nullptr;
};

TEST_F(GarageTest, TheChoiceStandsInTheFreeBayAtOnceAndIsThereAgainAfterARestart) {
    EXPECT_EQ(InBay(), defaultItem->VehiclePrefab.Get()) << "nothing stored: the default vehicle";
    EXPECT_TRUE(StuffManager::AlredyEquiped(defaultItem));
    // The sensor's handler is called by hand, so the parked vehicle is known to the sensor before
    // the choice changes.
    Enters(bay->GetControlledObject());
    engine::SceneObject* parked = bay->GetControlledObject();

    // No frame runs between the choice and the checks, so the swap has to happen within the call
    // itself.
    StuffManager::ProceedVehicle(sedan);
    EXPECT_EQ(InBay(), sedan->VehiclePrefab.Get());
    EXPECT_FALSE(parked->ActiveSelf()) << "the parked one went back to the pool";
    EXPECT_TRUE(StuffManager::AlredyEquiped(sedan));
    EXPECT_FALSE(StuffManager::AlredyEquiped(defaultItem));
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>(GarageManager::MainVehicleKey, 0), 7001);

    // The same choice again changes nothing, not even the stored value.
    BaseProfile::ClearValue(GarageManager::MainVehicleKey);
    // The key was cleared so that any write would show. Comparing the object and not its template
    // also catches a sedan swapped for another copy of the sedan.
    engine::SceneObject* standing = bay->GetControlledObject();
    garage->SetVehicle(sedan);
    EXPECT_EQ(bay->GetControlledObject(), standing);
    EXPECT_FALSE(BaseProfile::HasKey(GarageManager::MainVehicleKey));
    BaseProfile::StoreValue<int32_t>(7001, GarageManager::MainVehicleKey);

    // A new run of the scene over the same stored values.
    world = std::make_unique<engine::World>();
    // The old world is gone and the fixture's pointers with it; this call sets them anew. Only the
    // stored 7001 links the two runs.
    BuildScene();
    EXPECT_EQ(InBay(), sedan->VehiclePrefab.Get());

    // A stored identifier that names no vehicle: the default one, and a line saying so.
    BaseProfile::StoreValue<int32_t>(12345, GarageManager::MainVehicleKey);
    engine::LogCapture log;
    // Looks the stored value up again. 12345 matches neither catalogue entry, so the fallback is
    // taken, and the capture has to be running before this call to catch the line.
    garage->ResetVehicle();
    EXPECT_EQ(InBay(), defaultItem->VehiclePrefab.Get());
    EXPECT_TRUE(log.Contains("the stored vehicle 12345 is no vehicle of the catalogue"));
}

TEST_F(GarageTest, AChoiceWaitsWhileTheBayIsBusyAndComesWithinASecondOfItsFreeing) {
    Enters(bay->GetControlledObject());
    // `block` makes the bay busy and is called again before each blocked frame; `free` ends it.
    // For the person, `free` is empty, because the bay becomes free once the stay calls stop.
    struct Case {
        const char* name;
        std::function<void()> block, free;
    };
    engine::SceneObject& person = world->CreateObject("Pedestrian");
    auto* personBox = person.AddComponent<engine::BoxCollider>();
    engine::SceneObject* driven = nullptr;
    const Case cases[] = {
        {"someone stands in the bay", [&] { sensor->OnTriggerStay(*personBox); }, [] {}},
        {"the bay's vehicle was driven out",
         [&] {
             // Kept outside the lambda so that `free` can return this very vehicle to the pool.
             driven = bay->GetControlledObject();
             Leaves(driven);
         },
         [&] { pool->ReturnToPool(driven); }},
    };
    // The choices alternate so that each case asks for something other than what stands in the
    // bay: the default gives way to the sedan, then the sedan to the default.
    GameItemVehicle* choices[] = {sedan, defaultItem};
    int n = 0;
    for (const Case& c : cases) {
        GameItemVehicle* choice = choices[n++];
        engine::SceneObject* before = InBay();
        c.block();
        garage->SetVehicle(choice);
        EXPECT_EQ(InBay(), before) << c.name;
        // The pending request: raised when the swap cannot be done at once, and lowered when the
        // new vehicle has come.
        EXPECT_TRUE(sensor->spawnRequest) << c.name;
        EXPECT_EQ(bay->ObjectPrefab.Get(), choice->VehiclePrefab.Get()) << c.name << ": the respawner holds it already";
        // Still blocked over the next second.
        for (int i = 0; i < 60; ++i) {
            c.block();
            Frames(1);
        }
        EXPECT_TRUE(sensor->spawnRequest) << c.name;
        c.free();
        Seconds(2.1f);
        EXPECT_EQ(InBay(), choice->VehiclePrefab.Get()) << c.name;
        EXPECT_FALSE(sensor->spawnRequest) << c.name;
        // Tells the sensor about the new vehicle, so that the next case again begins with a parked
        // vehicle it knows.
        Enters(bay->GetControlledObject());
    }
}

TEST_F(GarageTest, AParkedVehicleThePoolRefusesNoLongerKeepsTheBayBusy) {
    Enters(bay->GetControlledObject());
    // Made directly in the world and not by the pool, so the pool does not take it back. It still
    // has the controller, trigger box and source of a real vehicle, so the sensor counts it as
    // one.
    engine::SceneObject& stray = world->CreateObject("Stray car");
    stray.AddComponent<DrivableVehicle>()->VehicleControllerPrefab.Reset(&world->CreateObject("Controller"));
    engine::SceneObject& box = world->CreateObject("Source");
    box.GetTransform().SetParent(&stray.GetTransform(), false);
    box.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    box.AddComponent<VehicleSource>();
    // The sensor now knows two vehicles, the bay's own and the stray.
    Enters(&stray);
    engine::LogCapture log;
    garage->SetVehicle(sedan);
    EXPECT_EQ(InBay(), sedan->VehiclePrefab.Get());
    // The refused vehicle has to leave the list too; if it stayed, it would keep the bay busy for
    // every later choice.
    EXPECT_TRUE(sensor->enteredVehicles.empty());
    EXPECT_TRUE(log.Contains("the pool did not take back Stray car"));
}

TEST_F(GarageTest, AfterAResurrectionTheSpotsHaveFreshVehiclesAndTheGunsAreBack) {
    // The spot is moved after its first vehicle was placed, so a vehicle found at these
    // coordinates was put there by the reset.
    spot->GetTransform().SetPosition({20.f, 0.f, 5.f});
    engine::SceneObject* old = spot->GetControlledObject();
    ASSERT_NE(old, nullptr);
    old->GetTransform().SetPosition({100.f, 0.f, 0.f});  // driven off and left
    garage->ResetLuxuryVehicle();
    engine::SceneObject* fresh = spot->GetControlledObject();
    ASSERT_NE(fresh, nullptr);
    // The checks ask for the right template at the right place, not for an object different from
    // the old one.
    EXPECT_EQ(pool->PrefabOf(fresh), sedan->VehiclePrefab.Get());
    EXPECT_EQ(fresh->GetTransform().Position(), glm::vec3(20.f, 0.f, 5.f)) << "a vehicle stands at the spot again";
    EXPECT_TRUE(gun->ActiveSelf());
}

}  // namespace
