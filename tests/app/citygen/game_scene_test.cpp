// The committed game scene as the game meets it: it loads without a complaint, the ground is
// under every crossing, the harbour's water is a trigger volume, and the navigation mesh built
// at load takes a walker from the hero's spawn to every building's door along the pavements,
// crossing roads only at the crosswalks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/SceneLibrary.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/combat/sfx/BloodHitEffect.h"
#include "game/combat/weapons/EnergyAmmoRangedWeapon.h"
#include "game/combat/sfx/FireEyesTracer.h"
#include "game/combat/handling/IKPointOnGun.h"
#include "game/combat/sfx/LaserTracer.h"
#include "game/combat/weapons/MinigunRangedWeapon.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/projectiles/EffectAreaProjectile.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/combat/sfx/SparksHitEffect.h"
#include "game/combat/sfx/TraceSFX.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/combat/wheel/ChooseWeaponPanel.h"
#include "game/combat/wheel/UIWeaponHelper.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"
#include "game/shell/WeaponDialogPanel.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/player/animation/ShootinIKHandler.h"
#include "game/camera/CameraManager.h"
#include "game/input/InputManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterJoint.h"
#include "game/player/body/Human.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/RagdollStatus.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/progress/catalogue/GameItemAbilities.h"
#include "game/progress/catalogue/GameItemAmmo.h"
#include "game/progress/catalogue/GameItemBonus.h"
#include "game/progress/catalogue/GameItemPack.h"
#include "game/progress/powerups/GameItemPlayerChanger.h"
#include "game/progress/catalogue/GameItemVehicle.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/progress/equipping/StuffHelper.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"
#include "game/runtime/Constants.h"
#include "game/population/BaseNPC.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/runtime/sectors/SectorManager.h"
#include "support/HintsOff.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using nlohmann::json;

// Each test loads the committed Game scene into a new World and compares its objects with one
// another, with the enums and with the City JSON files read here. Where behaviour over time
// matters, the test steps World::Frame itself with a fixed time. The data paths, the preference
// store, the debug switch and the player's loadout are shared by the whole process, so SetUp sets
// what the load needs beforehand, and the tests put back what they change.
json ReadCityFile(const std::string& relative) {
    std::ifstream in(std::string(CITY_CONTENT_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the text empty, and parse throws on empty text, so a
    // wrong path fails the test instead of giving an empty document.
    return json::parse(text.str());
}

// The array holds x, y and z in that order, with y as the height: [0, -8, -480] is a point 8 m
// below road level.
glm::vec3 ToVec(const json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

// No frame has run when a test body begins, so each test decides how much time passes and can look
// at the scene just as it was loaded.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Files::SetDataPath(CITY_CONTENT_DIR);
        // A new folder for saved data keeps the stats and purchases of earlier runs out of the
        // test.
        Files::SetPersistentDataPath(testing_support::MakeTempFolder("game-scene"));
        // As the runner does: the hero's stats read their levels from the store.
        Preferences().Open(Files::PersistentDataPath() + "/preferences.db");
        testing_support::SwitchHintsOff();
        world = std::make_unique<World>();
        // Physics goes into the world before the scene is loaded, so the scene's colliders have
        // somewhere to register.
        PhysicsWorld::Install(*world);
        scene = engine::SceneLibrary::Of(*world).LoadNow(EnumName(game::Constants::Scenes::Game));
        // Moves the colliders to their loaded places, so that queries made before the first frame
        // find them there.
        if (PhysicsWorld* p = PhysicsWorld::Of(*world)) p->SyncTransforms();
    }
    void TearDown() override {
        // The world goes first, so objects that reach for the store while they are being destroyed
        // still find it open.
        world.reset();
        Preferences().Close();
    }

    // Members are constructed before SetUp runs, and that is what lets the capture see the whole
    // load.
    LogCapture log;  // from before the load
    std::unique_ptr<World> world;
    // Belongs to the world. It is null when the load failed, which the tests that need it assert
    // first.
    Scene* scene = nullptr;
};

TEST_F(GameSceneTest, LoadsCleanWithItsCameraSunGroundAndWater) {
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The counts above do not tell which line was at fault, so the text of each line that is not
    // Info is reported too.
    for (const LogLine& l : log.Lines())
        if (l.level != LogLevel::Info) ADD_FAILURE() << l.text;
    // The enum's values serve as build indices, so changing the order of the enum or of the
    // library's list alone fails here.
    EXPECT_EQ(engine::SceneLibrary::Of(*world).BuildIndexOf("Game"), int(game::Constants::Scenes::Game));
    EXPECT_EQ(engine::SceneLibrary::Of(*world).BuildIndexOf("Menu"), int(game::Constants::Scenes::Menu));
    EXPECT_EQ(engine::SceneLibrary::Of(*world).BuildIndexOf("PerformanceDetecting"), int(game::Constants::Scenes::PerformanceDetecting));

    Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->GetTransform().Parent(), nullptr);
    EXPECT_EQ(main->GetTransform().Parent()->Owner().Name(), "GameCamera");
    bool sun = false;
    for (Light* l : world->FindObjectsOfType<Light>()) sun = sun || l->Type == LightType::Directional;
    EXPECT_TRUE(sun);
    EXPECT_NE(world->Find("HeroSpawn"), nullptr);

    // The camera manager drives the main camera: the on-foot mode holds it behind the hero,
    // looking the way he faces, for its first second.
    game::CameraManager* cameras = game::CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->GetCamera(), main);
    ASSERT_NE(cameras->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(cameras->GetCurrentCameraMode()->Type(), game::Modes::Type::ThirdPerson);
    EXPECT_NE(cameras->cameraModes.count(game::Modes::Type::None), 0u);
    ASSERT_NE(world->Find("Hero"), nullptr);
    EXPECT_EQ(cameras->CameraTarget.Get(), &world->Find("Hero")->GetTransform());
    for (int i = 0; i < 30; ++i) world->Frame(1.f / 60.f);
    const engine::Transform& hero = world->Find("Hero")->GetTransform();
    // The heading is flattened, so a lean of the hero does not count, while the camera's own
    // direction is not. A tolerance of 1e-4 on the cosine allows about 0.8 degrees, so a camera
    // tilted down at him would fail too.
    const glm::vec3 heading = glm::normalize(glm::vec3(hero.Forward().x, 0.f, hero.Forward().z));
    EXPECT_NEAR(glm::dot(main->GetTransform().Forward(), heading), 1.f, 1e-4f);
    const glm::vec3 fromHero = main->GetTransform().Position() - hero.Position();
    // The offset is measured along the heading: for a hero at the origin facing +z, a camera at
    // (0, 2, -4) gives -4. Anything below -1 is more than a metre behind him.
    EXPECT_LT(glm::dot(fromHero, heading), -1.f);

    // The sector grid holds every block, each in a sector of its own.
    const game::SectorManager& sectors = game::SectorManager::Instance();
    std::set<int32_t> used;
    for (const Transform* t : world->Find("City/Blocks")->GetTransform().Children()) {
        // The quay is exempt from the rule of one sector to a block.
        if (t->Owner().Name() == "Quay") continue;
        const int32_t sector = sectors.GetSector(t->Position());
        EXPECT_GE(sector, 0) << t->Owner().Name();
        // insert reports false for a sector already in the set, so two blocks sharing one fail
        // under the second block's name.
        EXPECT_TRUE(used.insert(sector).second) << t->Owner().Name();
    }

    // The ground under every crossing is terrain, at road level (looked at from under the
    // train's deck, which runs 6 m up over some of them).
    const int terrain = Layers::NameToLayer("Terrain");
    const json streets = ReadCityFile("City/Streets.json");
    for (const json& c : streets["crossings"]) {
        SCOPED_TRACE(c["id"].get<std::string>());
        const glm::vec3 p = ToVec(c["position"]);
        RaycastHit hit;
        // The ray takes in all layers, so an object standing on the crossing is hit before the
        // ground and fails the layer check below.
        ASSERT_TRUE(Physics::Raycast(p + glm::vec3(0, 5, 0), {0, -1, 0}, &hit, 400.f, Physics::kAllLayers));
        EXPECT_EQ(hit.collider->Owner().Layer(), terrain);
        EXPECT_NEAR(hit.point.y, 0.f, 0.02f);
    }

    // The harbour: a trigger on the water layer whose object stands at the surface, with water
    // under the surface and the basin floor below.
    SceneObject* water = world->Find("Harbour Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->Layer(), Layers::NameToLayer("Water"));
    auto* volume = water->GetComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());
    const glm::vec3 surface = water->GetTransform().Position();
    // The sphere reaches from 1.5 to 2.5 m under the surface. Triggers have to be asked for with
    // Collide, and the expected size of 1 also rules out a second water volume overlapping this
    // one.
    const auto inWater = Physics::OverlapSphere(surface - glm::vec3(0, 2, 0), 0.5f, Layers::GetMask({"Water"}),
                                                QueryTriggerInteraction::Collide);
    ASSERT_EQ(inWater.size(), 1u);
    EXPECT_EQ(inWater[0], volume);
    EXPECT_TRUE(PhysicsWorld::Of(*world)->GetIgnoreLayerCollision(water->Layer(), Layers::NameToLayer("Terrain")))
        << "the ground around the basin is never in the water";
    RaycastHit floor;
    // Only terrain is looked for, so the water volume the ray starts in cannot be taken for the
    // floor.
    ASSERT_TRUE(Physics::Raycast(surface, {0, -1, 0}, &floor, 50.f, Layers::GetMask({"Terrain"})));
    EXPECT_LT(floor.point.y, surface.y - 2.f);
}

// The store's demo catalogue: every identifier unique (nothing repaired), every kind of item
// there, and at start-up the hero and his ragdoll are dressed in their default clothes.
TEST_F(GameSceneTest, TheDemoCatalogueHasEveryKindAndDressesTheHero) {
    auto* catalogue = world->FindObjectOfType<game::ItemsManager>();
    ASSERT_NE(catalogue, nullptr);
    // Both debug switches are up during this frame, so that what the catalogue has to say about
    // its items can reach the log searched below.
    catalogue->ShowDebug = true;
    game::GameManager::ShowDebugs = true;
    world->Frame(1.f / 60.f);
    // The switch is static and would otherwise stay on for the tests that follow in the same
    // process.
    game::GameManager::ShowDebugs = false;
    // A check for absence passes on any mismatch, so this fragment must be spelled letter for
    // letter as the catalogue logs it.
    EXPECT_FALSE(log.Contains("сеществует"));
    EXPECT_TRUE(catalogue->inited);
    std::set<game::ItemsTypes> kinds;
    for (const auto& [id, ref] : catalogue->Items) {
        ASSERT_NE(ref.Get(), nullptr) << id;
        // The key an item is filed under has to be the ID it carries, or a lookup by ID would
        // return another item.
        EXPECT_EQ(ref->ID, id);
        kinds.insert(ref->Type);
    }
    for (const auto& entry : game::EnumMembers(game::ItemsTypes{})) {
        // These two kinds need no item of their own. A new member of the enum fails here until the
        // catalogue has an item for it.
        if (entry.value == game::ItemsTypes::None || entry.value == game::ItemsTypes::Money) continue;
        EXPECT_EQ(kinds.count(entry.value), 1u) << entry.name;
    }
    // The type cannot be deduced from the id, hence the explicit operator() in the calls.
    // dynamic_cast turns null into null, so an id the catalogue does not know counts as false.
    auto is = [&]<class T>(int32_t id) { return dynamic_cast<T*>(catalogue->GetItem(id)) != nullptr; };
    EXPECT_TRUE(is.operator()<game::GameItemWeapon>(1004));
    EXPECT_TRUE(is.operator()<game::GameItemAmmo>(9001));
    EXPECT_TRUE(is.operator()<game::GameItemClothes>(2002));
    EXPECT_TRUE(is.operator()<game::GameItemAccessory>(2003));
    EXPECT_TRUE(is.operator()<game::GameItemFly>(3001));
    EXPECT_TRUE(is.operator()<game::GameItemRope>(3002));
    EXPECT_TRUE(is.operator()<game::GameItemSuperKick>(3003));
    EXPECT_TRUE(is.operator()<game::GameItemSuperLanding>(3004));
    EXPECT_TRUE(is.operator()<game::GameItemWallClimb>(3005));
    EXPECT_TRUE(is.operator()<game::GameItemPack>(4001));
    EXPECT_TRUE(is.operator()<game::GameItemBonus>(5003));
    EXPECT_TRUE(is.operator()<game::GameItemPowerUp>(6001));
    EXPECT_TRUE(is.operator()<game::GameItemPlayerChanger>(6002));
    EXPECT_TRUE(is.operator()<game::GameItemVehicle>(7001));
    EXPECT_TRUE(is.operator()<game::GameItemAnimal>(8001));
    game::PlayerManager* players = game::PlayerManager::Instance();
    ASSERT_NE(players, nullptr);
    // The living hero and his ragdoll have separate rigs, and both need the same clothes, or he
    // would change dress on falling.
    for (game::StuffHelper* rig : {players->DefaultStuffHelper(), players->DefaultRagdollStuffHelper()}) {
        ASSERT_NE(rig, nullptr);
        // Asserted rather than expected, because the next line reads the first element.
        ASSERT_EQ(rig->DefaultClotheses.size(), 3u);
        EXPECT_EQ(rig->DefaultClotheses[0]->ID, 2101);
    }
    game::StuffManager* stuff = game::StuffManager::Instance();
    ASSERT_NE(stuff, nullptr);
    stuff->EquipItem(catalogue->GetItem(2003), false);
    // 2003 is the accessory from the list above; equipping it has to hang one object on the hat's
    // place.
    EXPECT_EQ(players->DefaultStuffHelper()->HatPlaceholder->ChildCount(), 1);
}

TEST_F(GameSceneTest, EveryDoorIsReachableFromTheSpawnAlongThePavements) {
    ASSERT_TRUE(NavMesh::IsBuilt());
    const int road = NavMesh::GetAreaFromName("Road");
    const int crosswalk = NavMesh::GetAreaFromName("Crosswalk");
    // Checked before the shift below, since shifting by a negative number is undefined.
    ASSERT_GE(road, 0);
    ASSERT_GT(crosswalk, road) << "crosswalks are painted over the road";
    // The mask has one bit per area, and this clears the road's. If the road were area 3, bit 3
    // (value 8) would go while the crosswalk's own bit stays set, so a walker may cross there and
    // nowhere else on the road.
    const int32_t onFoot = NavMesh::AllAreas & ~(1 << road);

    const json places = ReadCityFile("City/Places.json");
    // Stays at the origin if the file does not name the spawn, and the comparison below then shows
    // it.
    glm::vec3 spawn{};
    for (const json& p : places["places"])
        if (p["name"] == "HeroSpawn") spawn = ToVec(p["position"]);
    ASSERT_EQ(world->Find("HeroSpawn")->GetTransform().Position(), spawn);

    // Every building of the scene has its door in the places file.
    std::set<std::string> doors;
    for (const json& d : places["doors"]) doors.insert(d["building"].get<std::string>());
    const int complexLayer = Layers::NameToLayer("ComplexStaticObject");
    // The names are checked in one direction and the totals in the other: a building without a
    // door fails the lookup, and a door left behind by a removed building makes the counts differ.
    // This relies on one box collider on that layer per building.
    size_t buildings = 0;
    for (BoxCollider* b : world->FindObjectsOfType<BoxCollider>())
        if (b->Owner().Layer() == complexLayer) {
            ++buildings;
            EXPECT_TRUE(doors.count(b->Owner().Name())) << b->Owner().Name();
        }
    EXPECT_EQ(buildings, doors.size());

    for (const json& d : places["doors"]) {
        SCOPED_TRACE(d["building"].get<std::string>());
        const glm::vec3 door = ToVec(d["position"]);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(spawn, door, onFoot, path));
        // A path can be returned and still stop short of its goal, so the status has to be
        // complete and the last corner within a metre of the door. That metre leaves room for a
        // door point lying a little off the mesh.
        EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
        ASSERT_FALSE(path.Corners().empty());
        EXPECT_LT(glm::distance(path.Corners().back(), door), 1.f);
    }

    // Off the pavement: the basin floor is no ground, and roads are ground of their own area.
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, -8, -480}, hit, 1.f, NavMesh::AllAreas));
    const json streets = ReadCityFile("City/Streets.json");
    // Uses one crossing from the middle of the list, so the file has to hold at least 41 of them.
    const glm::vec3 onRoad = ToVec(streets["crossings"][40]["position"]);
    ASSERT_TRUE(NavMesh::SamplePosition(onRoad, hit, 0.5f, NavMesh::AllAreas));
    // The mask of a hit is the bit of the single area found there. A crossing's centre must be
    // plain road: if the crosswalks reached into it, their bit would appear instead.
    EXPECT_EQ(hit.mask, 1 << road);
}

// The scene loads its navigation mesh from the bake the generator made, and that bake holds
// exactly what a fresh build gives: the same content without its bake builds the same mesh.
TEST_F(GameSceneTest, TheNavigationMeshComesFromItsBakeWhichEqualsAFreshBuild) {
    NavigationSystem* nav = world->GetSystem<NavigationSystem>();
    ASSERT_TRUE(nav && nav->Data());
    EXPECT_TRUE(nav->FromBake());
    // The bake and the two counts are taken as values, because the mesh they describe goes away
    // with the world two lines below.
    const NavMeshBake baked = nav->Data()->Bake();
    const size_t tiles = nav->Data()->TileCount(), polygons = nav->Data()->PolygonCount();
    world.reset();

    const std::string content = testing_support::MakeTempFolder("unbaked-content");
    // The bake is removed from a full copy, which leaves the committed content untouched and
    // everything else that goes into the mesh the same.
    std::filesystem::copy(CITY_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // The result is asserted, because with the bake still in place the second load would read it
    // again and compare the file with itself.
    ASSERT_TRUE(Files::Delete(content + "/Navigation/Game.nav"));
    // The path has to change before the load, as that is when the scene's files and the bake are
    // looked up.
    Files::SetDataPath(content);
    world = std::make_unique<World>();
    PhysicsWorld::Install(*world);
    // A capture of its own, begun just before the second load, so the warning found in it cannot
    // come from the first.
    LogCapture fresh;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Game"), nullptr);
    // The path is shared by the process, so it goes back as soon as the scene is in.
    Files::SetDataPath(CITY_CONTENT_DIR);
    // Fetched again, because the earlier pointer belonged to the world that was reset.
    nav = world->GetSystem<NavigationSystem>();
    ASSERT_TRUE(nav && nav->Data());
    EXPECT_FALSE(nav->FromBake());
    EXPECT_TRUE(fresh.Contains(LogLevel::Warning, "no baked file Navigation/Game.nav"));
    // The counts come before the layers because a difference in them is easier to read than two
    // unequal layers of data.
    EXPECT_EQ(nav->Data()->TileCount(), tiles);
    EXPECT_EQ(nav->Data()->PolygonCount(), polygons);
    const NavMeshBake built = nav->Data()->Bake();
    // The loop below uses one index for both lists, so their lengths have to agree before it
    // starts.
    ASSERT_EQ(built.layers.size(), baked.layers.size());
    for (size_t i = 0; i < built.layers.size(); ++i) EXPECT_EQ(built.layers[i], baked.layers[i]) << "layer " << i;
}

// The city's hero is the hero template at the spawn point, set up by the player manager:
// with the move stick forward he walks off along the pavement by root motion, relative to the
// camera, and stays on his feet.
TEST_F(GameSceneTest, HeroFromHisTemplateStandsAndWalksAtTheSpawn) {
    SceneObject* hero = world->FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    auto* controller = hero->GetComponent<game::AnimationController>();
    ASSERT_NE(controller, nullptr);
    game::PlayerManager* players = game::PlayerManager::Instance();
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->Player(), hero->GetComponent<game::Player>());
    game::CameraManager* cameras = game::CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(cameras->GetCamera(), nullptr);
    EXPECT_EQ(controller->cameraTransform.Get(), &cameras->GetCamera()->GetTransform()) << "the camera manager's camera";
    const glm::vec3 start = hero->GetTransform().Position();
    // 0.6 s for him to settle on the ground before the stick is touched.
    for (int i = 0; i < 30; ++i) world->Frame(0.02f);
    EXPECT_TRUE(controller->AnimOnGround);
    game::Input* stick = game::InputManager::Instance().GetInput(game::InputType::Move);
    for (int i = 0; i < 25; ++i) {
        // Written again before each step, so that the stick reads as pushed fully forward in all
        // 25 frames, half a second in total.
        stick->Valid = true;
        stick->Value = glm::vec2(0.f, 1.f);
        world->Frame(0.02f);
    }
    EXPECT_TRUE(controller->AnimOnGround);
    // 1.5 m in half a second is an average of 3 m/s, so a shuffle on the spot does not pass; the
    // height check after it catches a fall through the ground or a climb.
    EXPECT_GT(glm::distance(hero->GetTransform().Position(), start), 1.5f);
    EXPECT_NEAR(hero->GetTransform().Position().y, start.y, 0.3f);
}

// The clips the hero's and the pedestrians' animators play pose bones their figures have.
TEST_F(GameSceneTest, EveryBoneTheFiguresClipsPoseIsOnTheirFigure) {
    SceneObject* hero = world->FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    SceneObject* spot = world->Find("Spawn Spots/Pedestrian Spot");
    ASSERT_NE(spot, nullptr);
    const SceneObject* pedestrian = spot->GetComponent<game::ObjectRespawner>()->GetControlledObject();
    ASSERT_NE(pedestrian, nullptr);
    // The elements of a braced list need one type, so the hero's pointer is made const to match
    // the pedestrian's.
    for (const SceneObject* person : {static_cast<const SceneObject*>(hero), pedestrian}) {
        SCOPED_TRACE(person->Name());
        const Animator* animator = person->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Controller(), nullptr);
        int posed = 0;
        for (const auto& clip : animator->Controller()->Clips())
            for (const BoneCurve& curve : clip->pose) {
                // Counting the curves keeps the test from passing on a controller whose clips pose
                // no bones at all.
                ++posed;
                EXPECT_NE(animator->GetBoneTransform(curve.bone), nullptr) << clip->name << " " << EnumName(curve.bone);
            }
        EXPECT_GT(posed, 0);
    }
}

TEST_F(GameSceneTest, TheHerosDeathHasItsPlacesItsOfferAndAJointedRagdoll) {
    ASSERT_NE(scene, nullptr);
    std::map<std::string, glm::vec3> places;
    // The document is kept in a variable because the loop walks a reference into it; looping over
    // the call's result directly could leave that reference pointing at a destroyed temporary.
    const json placesFile = ReadCityFile("City/Places.json");
    for (const json& p : placesFile["places"]) places[p["name"].get<std::string>()] = ToVec(p["position"]);
    auto* die = world->FindObjectOfType<game::PlayerDieManager>();
    ASSERT_NE(die, nullptr);
    ASSERT_NE(die->HospitalRessurectPoint.Get(), nullptr);
    ASSERT_NE(die->PoliceRessurectPoint.Get(), nullptr);
    EXPECT_EQ(die->HospitalRessurectPoint->GetTransform().Position(), places["Hospital"]);
    EXPECT_EQ(die->PoliceRessurectPoint->GetTransform().Position(), places["PolicePoint"]);
    // The size is asserted before the two elements are read, and the order counts: the first port
    // in the list is Port 1.
    ASSERT_EQ(die->Ports.size(), 2u);
    EXPECT_EQ(die->Ports[0]->GetTransform().Position(), places["Port 1"]);
    EXPECT_EQ(die->Ports[1]->GetTransform().Position(), places["Port 2"]);
    EXPECT_NE(die->Links.MenuManager.Get(), nullptr);
    EXPECT_NE(die->Links.DeadPanel.Get(), nullptr);
    EXPECT_NE(die->Links.BlackScreen.Get(), nullptr);
    game::GameManager* hub = game::GameManager::Instance();
    ASSERT_NE(hub, nullptr);
    game::UniversalPopup* offer = hub->universalPopup.Get();
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->panel.Get(), nullptr);
    // The offer must be hidden at the start, or it would cover the game before the hero has died.
    EXPECT_FALSE(offer->panel->ActiveSelf());
    EXPECT_NE(offer->rewardBtn.Get(), nullptr);
    EXPECT_NE(offer->closeBtn.Get(), nullptr);
    EXPECT_NE(offer->title.Get(), nullptr);

    // The hero's ragdoll: jointed bones under "metarig/mixamorig:Hips" and, once its bridge
    // takes him over, a receiver on each of the seven named bones.
    auto* hero = world->Find("Hero")->GetComponent<game::Human>();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->Ragdoll.Get(), nullptr);
    ASSERT_NE(hero->RagdollWakeUper.Get(), nullptr);
    SceneObject& ragdoll = world->Instantiate(*hero->Ragdoll.Get(), hero->GetTransform().Position(), engine::Quaternion::Identity);
    Transform* hips = game::Human::GetHipsTransform(&ragdoll);
    ASSERT_NE(hips, nullptr);
    // The true includes inactive objects, as the ragdoll is not switched on until a few lines
    // below.
    EXPECT_EQ(ragdoll.GetComponentsInChildren<CharacterJoint>(true).size(), 9u);
    SceneObject& bridge = world->Instantiate(*hero->RagdollWakeUper.Get());
    // The bridge is hung under the hips while it is still switched off, then both objects are
    // activated, and Init comes last, when the bridge has the jointed body around it.
    bridge.GetTransform().SetParent(hips, false);
    ragdoll.SetActive(true);
    bridge.SetActive(true);
    auto* wakeUper = bridge.GetComponent<game::RagdollWakeUper>();
    wakeUper->Init(&hero->Owner(), 100.f, 100.f, game::Defence{}, game::Faction::Player);
    EXPECT_EQ(bridge.GetComponent<game::RagdollStatus>()->damageRecievers.size(), 7u);
    EXPECT_TRUE(ragdoll.GetComponent<Animator>()->Controller()) << "the get-up clips";
    const float ground = hero->GetTransform().Position().y;
    for (int i = 0; i < 100; ++i) world->Frame(0.02f);
    // After 2 s the hips must be between 0.05 m below and 0.35 m above the hero's ground height. A
    // body still upright would have them far higher, and one that fell through the pavement would
    // be far below.
    EXPECT_NEAR(hips->Position().y, ground + 0.15f, 0.2f) << "the body lies on the pavement";
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the weapon tests a suite name of their own, so they
// can be run by a filter.
class GameSceneWeaponsTest : public GameSceneTest {};

TEST_F(GameSceneWeaponsTest, TheHeroCarriesAGunOfEachKindAndTheSceneItsEffectsAndReserve) {
    ASSERT_NE(scene, nullptr);
    game::WeaponManager* effects = game::WeaponManager::Instance();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(effects->FlashLight.Get(), nullptr);
    // The flash must be dark at rest, or the scene would be lit as if a gun were firing.
    EXPECT_EQ(effects->FlashLight->Intensity, 0.f);
    for (game::ShotSFXType type : {game::ShotSFXType::Gun, game::ShotSFXType::Laser, game::ShotSFXType::AlternativeLaser})
        EXPECT_NE(effects->GetShotSFX(type), nullptr);
    EXPECT_NE(game::TraceSFX::Instance(), nullptr);
    EXPECT_NE(game::BloodHitEffect::Instance(), nullptr);
    EXPECT_NE(game::SparksHitEffect::Instance(), nullptr);
    game::AmmoManager* ammo = game::AmmoManager::Instance();
    ASSERT_NE(ammo, nullptr);
    for (game::AmmoTypes kind : {game::AmmoTypes::mm9, game::AmmoTypes::Rocket}) {
        game::JointAmmoContainer* container = ammo->GetContainer(kind);
        ASSERT_NE(container, nullptr);
        // The container is an object named after its ammunition kind, so renaming the enum member
        // or the object alone breaks the pair.
        EXPECT_EQ(container->Owner().Name(), EnumName(kind));
    }
    const SceneObject* hero = world->Find("Hero");
    ASSERT_NE(hero, nullptr);
    const SceneObject* holder = world->Find("Hero/WeaponHolder");
    ASSERT_NE(holder, nullptr);
    // The true matters throughout this test: it also finds weapons on inactive objects, as those
    // not in the hero's hand may be.
    EXPECT_NE(holder->GetComponentInChildren<game::MinigunRangedWeapon>(true), nullptr);
    EXPECT_NE(holder->GetComponentInChildren<game::EnergyAmmoRangedWeapon>(true), nullptr);
    EXPECT_NE(holder->GetComponentInChildren<game::LaserTracer>(true), nullptr);
    EXPECT_NE(holder->GetComponentInChildren<game::FireEyesTracer>(true), nullptr);
    EXPECT_NE(holder->GetComponentInChildren<game::IKPointOnGun>(true), nullptr);
    EXPECT_NE(hero->GetComponent<game::ShootinIKHandler>(), nullptr);
    bool shotgun = false, tracer = false;
    for (const game::RangedWeapon* gun : holder->GetComponentsInChildren<game::RangedWeapon>(true)) {
        // One match among all the guns is enough, so each flag stays true once it has been set.
        shotgun = shotgun || gun->RangedWeaponType == game::RangedWeaponType::Shotgun;
        tracer = tracer || bool(gun->Tracer);
    }
    EXPECT_TRUE(shotgun);
    EXPECT_TRUE(tracer);
    // The launchers: rockets, homing missiles and acid shells.
    bool rockets = false, missiles = false, acid = false;
    for (const game::RangeWeaponProjectile* launcher : holder->GetComponentsInChildren<game::RangeWeaponProjectile>(true)) {
        const SceneObject* shell = launcher->Projectile.Get();
        ASSERT_NE(shell, nullptr) << launcher->Owner().Name();
        acid = acid || shell->GetComponent<game::EffectAreaProjectile>();
        // An acid shell may also answer to BallisticProjectile, so it is excluded here; otherwise
        // the acid launcher alone would satisfy the check for rockets.
        rockets = rockets || (shell->GetComponent<game::BallisticProjectile>() && !shell->GetComponent<game::EffectAreaProjectile>());
        missiles = missiles || shell->GetComponent<game::HomingProjectile>();
    }
    EXPECT_TRUE(rockets);
    EXPECT_TRUE(missiles);
    EXPECT_TRUE(acid);
}

// The wheel has a button per slot of the hero's loadout: the spare slot shows the store's
// locked picture and a tap offers its rewarded ad, whose close, watched, asks for its item
// (the local ad network's ad closes by itself headless); the melee slot is empty and cannot be tapped,
// until the store's bat goes into it. Once the item is bought the spare slot takes any weapon.
TEST_F(GameSceneWeaponsTest, TheWheelHasASlotLockedByAnItemAndAnEmptyOne) {
    ASSERT_NE(scene, nullptr);
    std::vector<game::GameItem*> asked;
    // Stands in for the shop: it records the item asked for and leaves the follow-up callback
    // uncalled, so nothing is bought and the slot stays locked.
    const EventHandle purchase = game::WeaponDialogPanel::BuyWeaponSlotRequested.Add(
        [&](game::GameItem* item, const game::WeaponDialogPanel::AfterPurchase&) { asked.push_back(item); });
    for (int i = 0; i < 80; ++i) world->Frame(0.05f);  // the ad services come up
    game::WeaponController* weapons = game::PlayerManager::Instance()->WeaponController();
    ASSERT_NE(weapons, nullptr);
    game::WeaponSet& set = weapons->WeaponSet;
    ASSERT_EQ(set.Slots.size(), 6u);
    // Slots are counted from 0, so of the six the spare one is 4 and the melee one is 5.
    ASSERT_NE(set.Slots[4].BuyToUnlock.Get(), nullptr);
    EXPECT_EQ(set.Slots[4].BuyToUnlock->ID, 5003);
    EXPECT_FALSE(set.Slots[4].Available());
    // -1 means no free slot. The other main slots are taken, so a locked slot counted as free
    // would give 4 here.
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(game::WeaponSlotTypes::Main), -1) << "the spare slot is locked";
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(game::WeaponSlotTypes::Melee), 5);

    SceneObject* ui = world->Find("CombatInterface");
    ASSERT_NE(ui, nullptr);
    Transform* wheelPlace = ui->GetTransform().FindChild("WeaponWheel");
    ASSERT_NE(wheelPlace, nullptr) << "hidden until opened";
    SceneObject* wheel = &wheelPlace->Owner();
    // The wheel is opened and given one frame, so the buttons read below have taken their pictures
    // and states from the slots.
    wheel->GetComponent<game::ChooseWeaponPanel>()->OpenPanel();
    world->Frame(1.f / 60.f);
    std::map<int32_t, game::UIWeaponHelper*> buttons;
    for (game::UIWeaponHelper* helper : wheel->GetComponentsInChildren<game::UIWeaponHelper>()) buttons[helper->RelatedSlotIndex] = helper;
    ASSERT_EQ(buttons.size(), 6u);
    // Two buttons for the same slot would share one key and leave fewer than six entries; with six
    // keys the highest of which is 5, the slots run from 0 to 5.
    EXPECT_EQ(buttons.rbegin()->first, 5);
    auto picture = [&](int32_t slot) { return buttons[slot]->WeaponIcon->Picture; };
    auto button = [&](int32_t slot) { return buttons[slot]->Owner().GetComponent<Button>(); };
    EXPECT_EQ(picture(4), Sprites().Get("LockedSlot"));
    // The locked slot stays tappable because the tap is how its offer is reached, while the empty
    // one has nothing to select.
    EXPECT_TRUE(button(4)->Interactable);
    EXPECT_EQ(picture(5), Sprites().Get("EmptySlot"));
    EXPECT_FALSE(button(5)->Interactable);
    EXPECT_TRUE(button(2)->Interactable);

    button(4)->Click();
    // 0.24 s is too short for the ad to have finished, so a request already recorded would mean
    // the item was offered without it.
    for (int i = 0; i < 12; ++i) world->Frame(0.02f);
    EXPECT_TRUE(asked.empty()) << "not before the ad has been watched";
    // 6 s, enough for the ad to close by itself. The comparison below also demands a single
    // request, so one tap may not ask twice.
    for (int i = 0; i < 120; ++i) world->Frame(0.05f);
    EXPECT_EQ(asked, (std::vector<game::GameItem*>{set.Slots[4].BuyToUnlock.Get()}));
    // The tap must lead to the offer alone and not put the locked slot's weapon in his hand.
    EXPECT_NE(weapons->CurrentWeapon(), set.WeaponInSlot(4));
    // The event is static and its handler writes to a local of this test, so it is taken off once
    // the purchase has been checked.
    game::WeaponDialogPanel::BuyWeaponSlotRequested.Remove(purchase);

    auto* catalogue = world->FindObjectOfType<game::ItemsManager>();
    game::StuffManager::Instance()->EquipItem(catalogue->GetItem(1001), false);
    // The loadout stores item IDs under the slot's name, so slot 5 is found as WeaponSlot5.
    EXPECT_EQ(game::PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot5"), 1001) << "the bat goes into the melee slot";
    EXPECT_FALSE(set.SlotIsEmpty(5));
    // A value of 1 marks item 5003 as owned, and the slot reads it when asked: Available turns
    // true at once, without a frame in between.
    game::ShopManager::SetBIValue(5003, 1);
    EXPECT_TRUE(set.Slots[4].Available());
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(game::WeaponSlotTypes::Main), 4);
    // The purchase and the loadout outlive this world, so both are reset for the tests that
    // follow.
    game::ShopManager::SetBIValue(5003, 0);
    game::PlayerStoreProfile::CurrentLoadout = game::Loadout();
}

TEST_F(GameSceneTest, SpawnSpotsPutTheirObjectsOutAndTheAmbienceSetsUp) {
    for (const char* name : {"Spawn Spots/Coin Spot", "Spawn Spots/Parking Spot", "Spawn Spots/Pedestrian Spot"}) {
        SceneObject* spot = world->Find(name);
        ASSERT_NE(spot, nullptr) << name;
        // Looked at before any frame has run, so the spots have to put their objects out during
        // the load itself.
        EXPECT_NE(spot->GetComponent<game::ObjectRespawner>()->GetControlledObject(), nullptr) << name;
    }
    // The pedestrian walks about under the quiet controller the spot gave it.
    const SceneObject* pedestrian =
        world->Find("Spawn Spots/Pedestrian Spot")->GetComponent<game::ObjectRespawner>()->GetControlledObject();
    ASSERT_NE(pedestrian, nullptr);
    EXPECT_EQ(pedestrian->GetComponent<game::BaseNPC>()->CurrentControllerType(), game::BaseNPC::NPCControllerType::Simple);
    // 40 frames of 20 ms are 0.8 s, past the half second the zones wait.
    for (int i = 0; i < 40; ++i) world->Frame(0.02f);  // the zones set up after 0.5 s
    SceneObject* holder = world->Find("Ambience/AudioSorses");
    ASSERT_NE(holder, nullptr);
    Transform* sources = &holder->GetTransform();
    // The exact count catches a zone set up twice as well as one left out.
    EXPECT_EQ(sources->ChildCount(), 4);
    EXPECT_NE(sources->FindChild("Market_1"), nullptr);
    // The capture began before the load, so this covers errors from loading, from the spots and
    // from the zones.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
