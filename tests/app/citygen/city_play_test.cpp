// The game scene played through its on-screen controls: the stick writes the virtual axes
// and the panel's buttons press the virtual buttons, which the phone preset reads into the
// typed input slots the hero's step reads. Sprint and super-flight from the character panel;
// a walk to the parked car, in by the get-in button, out by the get-out button; a death in
// the seat; a traffic car stopping for the hero in its lane and taken from its driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "game/runtime/BaseProfile.h"
#include "game/population/CollectionPickUpsManager.h"
#include "game/camera/CameraManager.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/combat/ammo/JointAmmoContainer.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/input/Controls.h"
#include "game/camera/CameraMode.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/input/InputManager.h"
#include "game/input/panels/PressEvents.h"
#include "game/input/panels/SubPanels.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/SuperKick.h"
#include "game/runtime/Constants.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/RadioManager.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/fuel/Functionality_Manager.h"
#include "engine/ui/RectLayout.h"
#include "game/services/KelmRemoteConfig.h"
#include "engine/ui/Text.h"
#include "game/missions/Achievement.h"
#include "game/missions/achievements/CarThiefAchievement.h"
#include "game/missions/GameEventManager.h"
#include "game/player/body/DamageType.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BaseNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollMark.h"
#include "game/population/pickups/PickUpKinds.h"
#include "game/population/pickups/PickUpManager.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/vehicles/DummyDriver.h"
#include "game/progress/LevelManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/shell/ShopManager.h"

#include "game/shell/InGameLogManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/VehicleSpecific.h"
#include "GameSceneFixture.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using game::Player;

constexpr const char* kControls = "UI/Canvas/Game/Controls";

class CityPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("city-play", 11u);
        ASSERT_FALSE(HasFatalFailure());
        if (PhysicsWorld* p = PhysicsWorld::Of(*world)) p->SyncTransforms();
        SceneObject* heroObject = world->FindWithTag("Player");
        ASSERT_NE(heroObject, nullptr);
        hero = heroObject->GetComponent<Player>();
        locomotion = heroObject->GetComponent<game::AnimationController>();
        Frames(30);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(0.02f);
    }
    // Adds the texts of the message log's queued and shown lines not noted yet.
    static void NoteLogLines(const game::InGameLogManager& log, std::vector<std::string>& lines) {
        auto note = [&](const Ref<SceneObject>& line) {
            const Text* text = line.Get() ? line->GetComponent<Text>() : nullptr;
            if (text && std::find(lines.begin(), lines.end(), text->GetText()) == lines.end()) lines.push_back(text->GetText());
        };
        for (const auto& line : log.Queued()) note(line);
        for (const auto& line : log.Shown()) note(line);
    }
    template <class F>
    bool FramesUntil(int limit, F done) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    // A finger on the open walking or flying panel's move stick, pushed by (x, y) of its reach;
    // (0, 0) lifts it.
    void Stick(float x, float y) {
        InputSystem& in = InputSystem::Of(*world);
        if (x == 0.f && y == 0.f) {
            if (stickDown) in.EndTouch(kStickFinger);
            stickDown = false;
            return;
        }
        if (!stickDown) {
            const std::string panel = CharacterSubPanel() == 1 ? "Character/Fly" : "Character/Walk";
            stickCentre = Vec2(Control(panel + "/MoveStick").GetTransform().Position());
            in.BeginTouch(kStickFinger, stickCentre);
            Frames(1);
            stickDown = true;
        }
        in.MoveTouch(kStickFinger, stickCentre + Vec2(x, y) * 100.f);
    }
    // A control under the panels, switched on or off.
    // The stick pushed towards `target` as seen from the camera.
    void StickTowards(const glm::vec3& target) {
        const Vec2 push = StickTowardsFrom(hero->GetTransform().Position(), target);
        Stick(push.x, push.y);
    }
    SceneObject& Control(const std::string& path) {
        SceneObject* controls = world->Find(kControls);
        Transform* t = controls ? controls->GetTransform().FindChild(path) : nullptr;
        if (!t) throw std::runtime_error("no control " + path);
        return t->Owner();
    }
    // A finger down on a button of the panels, and up again.
    void Press(const std::string& path) {
        InputSystem::Of(*world).BeginTouch(kButtonFinger, Vec2(Control(path).GetTransform().Position()));
        Frames(1);
    }
    void Release(const std::string&) { InputSystem::Of(*world).EndTouch(kButtonFinger); }
    void Tap(const std::string& path, int heldFrames = 2) {
        Press(path);
        Frames(heldFrames);
        Release(path);
        Frames(2);
    }
    game::CameraMode* CurrentMode() {
        game::CameraManager* cameras = game::CameraManager::Instance();
        return cameras ? cameras->GetCurrentCameraMode() : nullptr;
    }
    game::ControlsType OpenPanel() {
        game::ControlsPanelManager* panels = game::ControlsPanelManager::Instance();
        game::ControlPanel* open = panels ? panels->activePanel.Get() : nullptr;
        return open ? open->GetPanelType() : game::ControlsType::None;
    }
    int CharacterSubPanel() {
        auto* character = Control("Character").GetComponent<game::SubPanelsController>();
        return character ? character->currentPanelIndex : -1;
    }

    void WalkUpAndGetIn(const char* vehicle = "Test Car");
    // In the parked car's seat by the stick and the get-in button, the car panel open.
    void SitInTheCar() {
        ASSERT_NE(hero, nullptr);
        ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
        ASSERT_TRUE(FramesUntil(300, [&] { return entry->sitInVehicle; }));
        ASSERT_EQ(OpenPanel(), game::ControlsType::Car);
    }

    static constexpr int kStickFinger = 4, kButtonFinger = 5;
    bool stickDown = false;
    Vec2 stickCentre{0.f};
    game::PlayerInteractionsManager* entry = nullptr;
    SceneObject* carObject = nullptr;
    Button* getIn = nullptr;
    Button* getOut = nullptr;
    game::CameraMode* onFoot = nullptr;
    float healthBefore = 0.f;
    Player* hero = nullptr;
    game::AnimationController* locomotion = nullptr;
};

TEST_F(CityPlayTest, TheCharacterPanelSprintsAndTogglesSuperFlight) {
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(OpenPanel(), game::ControlsType::Character);
    EXPECT_EQ(CharacterSubPanel(), 0);

    // Sprint held with the stick forward.
    Stick(0.f, 1.f);
    Press("Character/Walk/Sprint");
    ASSERT_TRUE(FramesUntil(20, [&] { return hero->state == Player::MoveState::Sprint; }));
    Release("Character/Walk/Sprint");
    Stick(0.f, 0.f);
    ASSERT_TRUE(FramesUntil(20, [&] { return hero->state == Player::MoveState::Default; }));

    // The flight item's switch; the fly button takes off once it is let go, the flying
    // sub-panel opens and both fly buttons hide for the toggle's second.
    locomotion->UseSuperFly = true;
    Frames(50);  // past the toggle's first second
    SceneObject& walkFly = Control("Character/Walk/Fly");
    SceneObject& flyFly = Control("Character/Fly/Fly");
    Tap("Character/Walk/Fly");
    EXPECT_TRUE(hero->IsFlying());
    ASSERT_TRUE(FramesUntil(10, [&] { return locomotion->IsSuperFlying; }));
    EXPECT_EQ(CharacterSubPanel(), 1);
    EXPECT_FALSE(walkFly.ActiveSelf());
    EXPECT_FALSE(flyFly.ActiveSelf());
    ASSERT_TRUE(FramesUntil(60, [&] { return flyFly.ActiveSelf(); }));
    EXPECT_TRUE(walkFly.ActiveSelf());
    EXPECT_TRUE(Control("Character/Fly").ActiveSelf());
    // The stick flies him along the camera.
    Stick(0.f, 1.f);
    Frames(10);
    EXPECT_GT(glm::length(hero->rigidbody->Velocity()), 5.f) << locomotion->SuperFlySpeed;
    Stick(0.f, 0.f);

    // The flying panel's fly button lands him again.
    Tap("Character/Fly/Fly");
    ASSERT_TRUE(FramesUntil(10, [&] { return !locomotion->IsSuperFlying; }));
    EXPECT_FALSE(hero->IsFlying());
    EXPECT_EQ(CharacterSubPanel(), 0);
}

// Walks the hero to the parked car by the stick until its get-in button shows, and gets him
// in by the button: he walks to the door and sits.
void CityPlayTest::WalkUpAndGetIn(const char* vehicle) {
    entry = game::PlayerInteractionsManager::Instance();
    ASSERT_NE(entry, nullptr);
    carObject = world->Find(std::string("Vehicles/") + vehicle);
    ASSERT_NE(carObject, nullptr);
    getIn = Control("GetIn").GetComponent<Button>();
    getOut = Control("GetOut").GetComponent<Button>();
    onFoot = CurrentMode();
    EXPECT_FALSE(getIn->Owner().ActiveSelf());
    healthBefore = hero->Health.Current;

    // Steered as a player does against the turning camera, past other vehicles on the way.
    const glm::vec3 carAt = carObject->GetTransform().Position();
    const auto* target = carObject->GetComponent<game::DrivableVehicle>();
    ASSERT_TRUE(FramesUntil(600, [&] {
        StickTowards(carAt);
        return getIn->Owner().ActiveSelf() && entry->LastDrivableVehicle.Get() == target;
    }));
    Stick(0.f, 0.f);
    EXPECT_LT(glm::distance(hero->GetTransform().Position(), carAt), 6.f);

    Frames(10);
    getIn->Click();
    ASSERT_TRUE(FramesUntil(700, [&] { return entry->inVehicle; }));
}

// Seated, the camera follows the car and the car panel opens, the radio plays; out by the
// get-out button once it shows: on foot again, the walking panel, no radio.
TEST_F(CityPlayTest, WalkToTheCarGetInAndOutByTheButtons) {
    ASSERT_NE(hero, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
    EXPECT_EQ(hero->GetTransform().Parent(), &carObject->GetTransform());
    ASSERT_NE(CurrentMode(), nullptr);
    EXPECT_EQ(CurrentMode()->Type(), game::Modes::Type::ThirdPersonVehicle);
    EXPECT_EQ(OpenPanel(), game::ControlsType::Car);
    ASSERT_NE(game::RadioManager::Instance(), nullptr);
    EXPECT_TRUE(game::RadioManager::Instance()->isPlay);
    ASSERT_TRUE(FramesUntil(300, [&] { return entry->sitInVehicle; }));

    ASSERT_TRUE(FramesUntil(1500, [&] { return getOut->Owner().ActiveSelf(); }));
    getOut->Click();
    ASSERT_TRUE(FramesUntil(300, [&] { return !entry->inVehicle; }));
    Frames(10);
    ASSERT_TRUE(FramesUntil(500, [&] { return hero->IsActiveAndEnabled() && !locomotion->IsGettingInOrOut(); }));
    EXPECT_FALSE(entry->sitInVehicle);
    EXPECT_EQ(CurrentMode(), onFoot);
    EXPECT_EQ(OpenPanel(), game::ControlsType::Character);
    EXPECT_EQ(CharacterSubPanel(), 0);
    EXPECT_FALSE(game::RadioManager::Instance()->isPlay);
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    // He stands beside the car unhurt: stepping out is no landing.
    Frames(100);
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
    EXPECT_FLOAT_EQ(hero->Health.Current, healthBefore);
}

// An achievement of the scene that counts what it hears.
struct CountingAchievement : game::Achievement {
    int kills = 0, entries = 0, levels = 0;
    void NpcKilledEvent(const glm::vec3&, game::Faction, game::HitEntity*, game::HitEntity* killer) override {
        if (killer && killer->GetComponent<Player>()) ++kills;
    }
    void GetIntoVehicleEvent(game::DrivableVehicle*) override { ++entries; }
    void GetLevelEvent(int32_t) override { ++levels; }
};

TEST_F(CityPlayTest, AKillAVehicleEntryAndALevelUpReachTheBusAndTheLogShowsItsLines) {
    game::GameEventManager* bus = game::GameEventManager::InstanceOrNull();
    ASSERT_NE(bus, nullptr);
    auto* counting = bus->Owner().AddComponent<CountingAchievement>();
    bus->activeAchievements.emplace_back(counting);

    // The pedestrian by the spawn, shot dead by the hero.
    game::BaseNPC* pedestrian = world->FindObjectOfType<game::BaseNPC>();
    ASSERT_NE(pedestrian, nullptr);
    game::HitEntity* body = pedestrian->GetComponentInChildren<game::HitEntity>();
    ASSERT_NE(body, nullptr);
    const glm::vec3 at = body->GetTransform().Position();
    body->OnHit(game::DamageType::Bullet, hero, 1e6f, at, {0, 0, 1}, 0.f);
    EXPECT_EQ(counting->kills, 1);

    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
    EXPECT_EQ(counting->entries, 1);

    game::LevelManager* levels = game::LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    levels->AddExperience(levels->ExpForNextLevel, false);
    EXPECT_EQ(counting->levels, 1);

    // The message log on the HUD shows a money line.
    game::InGameLogManager& log = game::InGameLogManager::Instance();
    log.RegisterNewMessage(game::MessageType::Money, "300");
    ASSERT_TRUE(FramesUntil(100, [&] { return !log.Shown().empty(); }));
    const SceneObject& line = *log.Shown().back().Get();
    EXPECT_TRUE(line.ActiveInHierarchy());
    EXPECT_EQ(line.GetTransform().Parent(), &world->Find("HUD/MessageLog/InGameLog")->GetTransform());
    EXPECT_EQ(line.GetComponent<Text>()->GetText(), "300$");
    ASSERT_TRUE(FramesUntil(1500, [&] { return log.Shown().empty(); }));
}

// The scene's three achievements count as the hero plays: a kill, the city's car taken (one
// of the car thief's two models), and levels, the first after level 20 unlocking the veteran:
// its popup, its pay and the completion panel, closed by a finger. A restart finds the counts
// and what is left of the car thief's list, and the veteran stays done and hears no more.
TEST_F(CityPlayTest, TheScenesAchievementsCountPayAndKeepTheirProgressOverARestart) {
    const auto achievement = [&](const char* name) {
        SceneObject* o = world->Find(std::string("Achievements/") + name);
        return o ? o->GetComponent<game::Achievement>() : nullptr;
    };
    game::Achievement* killer = achievement("Killer");
    game::Achievement* thief = achievement("Car Thief");
    game::Achievement* veteran = achievement("Level");
    ASSERT_TRUE(killer && thief && veteran);
    EXPECT_EQ(killer->achiveParams, (game::Achievement::SaveLoadAchievmentStruct{false, 0, 50}));
    EXPECT_EQ(thief->achiveParams, (game::Achievement::SaveLoadAchievmentStruct{false, 0, 2}));

    game::BaseNPC* pedestrian = world->FindObjectOfType<game::BaseNPC>();
    ASSERT_NE(pedestrian, nullptr);
    game::HitEntity* body = pedestrian->GetComponentInChildren<game::HitEntity>();
    ASSERT_NE(body, nullptr);
    body->OnHit(game::DamageType::Bullet, hero, 1e6f, body->GetTransform().Position(), {0, 0, 1}, 0.f);
    EXPECT_EQ(killer->achiveParams.achiveCounter, 1);

    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
    EXPECT_EQ(thief->achiveParams, (game::Achievement::SaveLoadAchievmentStruct{false, 1, 2}));

    const int32_t money = game::PlayerInfoManager::Money();
    game::LevelManager* levels = game::LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    for (int i = 0; i < 19; ++i) levels->AddExperience(levels->ExpForNextLevel, false);
    EXPECT_EQ(veteran->achiveParams.achiveCounter, 20);
    EXPECT_FALSE(veteran->achiveParams.isDone);
    levels->AddExperience(levels->ExpForNextLevel, false);
    EXPECT_TRUE(veteran->achiveParams.isDone);
    EXPECT_EQ(game::PlayerInfoManager::Money(), money + 2000);
    SceneObject* popup = world->Find("AchievementInterface/Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(popup->GetTransform().FindChild("AchevmentNameText")->Owner().GetComponent<Text>()->GetText(), "Veteran");
    EXPECT_FALSE(popup->GetTransform().FindChild("Picture")->Owner().ActiveSelf()) << "no picture";
    SceneObject* completed = world->Find("MissionInterface/MissionComplete/Panel");
    ASSERT_NE(completed, nullptr);
    ASSERT_TRUE(completed->ActiveSelf());
    EXPECT_EQ(completed->GetTransform().FindChild("Header")->Owner().GetComponent<Text>()->GetText(), "Achievment unlocked");
    InputSystem::Of(*world).BeginTouch(kButtonFinger, Vec2(completed->GetTransform().FindChild("Close")->Position()));
    Frames(2);
    InputSystem::Of(*world).EndTouch(kButtonFinger);
    Frames(2);
    EXPECT_FALSE(completed->ActiveSelf());
    ASSERT_TRUE(FramesUntil(250, [&] { return !popup->ActiveSelf(); })) << "the popup hides itself";

    ASSERT_NO_FATAL_FAILURE(Restart());
    Frames(5);
    killer = achievement("Killer");
    veteran = achievement("Level");
    auto* thiefAgain = world->Find("Achievements/Car Thief")->GetComponent<game::CarThiefAchievement>();
    ASSERT_TRUE(killer && thiefAgain && veteran);
    EXPECT_EQ(killer->achiveParams, (game::Achievement::SaveLoadAchievmentStruct{false, 1, 50}));
    EXPECT_EQ(thiefAgain->achiveParams.achiveCounter, 1);
    EXPECT_EQ(thiefAgain->carsYouNeed, std::vector<game::VehicleList>{game::VehicleList::MotoCrosser});
    EXPECT_TRUE(veteran->achiveParams.isDone);
    game::GameEventManager* bus = game::GameEventManager::InstanceOrNull();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->activeAchievements.size(), 2u);
}

// A finger dragged over the look pad turns the camera; held on the fire button with the
// pistol out, it aims and shoots.
TEST_F(CityPlayTest, TheLookPadTurnsTheCameraAndTheFireButtonShoots) {
    ASSERT_NE(hero, nullptr);
    InputSystem& in = InputSystem::Of(*world);
    Frames(100);  // the camera settles behind him
    const Transform& view = game::CameraManager::Instance()->GetCamera()->GetTransform();
    const glm::vec3 facing = view.Forward();
    const Vec2 pad = Vec2(Control("Character/Walk/LookPad").GetTransform().Position()) + Vec2(0, 200);
    in.BeginTouch(kButtonFinger, pad);
    Frames(1);
    for (int i = 1; i <= 15; ++i) {
        in.MoveTouch(kButtonFinger, pad + Vec2(15.f * float(i), 0));
        Frames(1);
    }
    in.EndTouch(kButtonFinger);
    Frames(20);
    EXPECT_LT(glm::dot(glm::normalize(glm::vec2(facing.x, facing.z)), glm::normalize(glm::vec2(view.Forward().x, view.Forward().z))),
              std::cos(glm::radians(10.f)))
        << "the camera turned by more than 10 degrees";

    game::WeaponController* weapons = hero->WeaponController();
    ASSERT_NE(weapons, nullptr);
    for (int i = 0; i < 8 && !(weapons->CurrentWeapon() && weapons->CurrentWeapon()->Owner().Name() == "Pistol"); ++i) {
        weapons->SwitchWeapon(true);
        Frames(5);
    }
    auto* gun = dynamic_cast<game::RangedWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(gun, nullptr);
    Frames(30);
    const float lastShot = gun->lastAttackTime;
    Press("Character/Walk/Fire");
    Frames(40);
    Release("Character/Walk/Fire");
    Frames(2);
    EXPECT_GT(gun->lastAttackTime, lastShot);
}

// Seated in the car, a finger on the gas pedal and one turning the wheel write what driving
// reads: "Vertical" forward, "Horizontal" to a side; let go, both rest.
TEST_F(CityPlayTest, InTheCarThePedalsAndTheWheelSteer) {
    ASSERT_NO_FATAL_FAILURE(SitInTheCar());
    InputSystem& in = InputSystem::Of(*world);
    in.BeginTouch(kButtonFinger, Vec2(Control("Car/Pedals/Gas").GetTransform().Position()));
    Frames(2);
    EXPECT_EQ(game::Controls::GetAxis("Vertical"), 1.f);
    in.EndTouch(kButtonFinger);
    in.BeginTouch(kButtonFinger, Vec2(Control("Car/Pedals/Brake").GetTransform().Position()));
    Frames(2);
    EXPECT_EQ(game::Controls::GetAxis("Vertical"), -1.f);
    in.EndTouch(kButtonFinger);
    Frames(2);
    EXPECT_EQ(game::Controls::GetAxis("Vertical"), 0.f);

    // A quarter turn of the wheel, a finger going round its rim.
    const Vec2 centre = Vec2(Control("Car/Wheel").GetTransform().Position());
    const float r = 100.f;
    in.BeginTouch(kStickFinger, centre + Vec2(r, 0));
    Frames(1);
    for (int step = 1; step <= 9; ++step) {
        const float a = glm::radians(10.f * float(step));
        in.MoveTouch(kStickFinger, centre + r * Vec2(std::cos(a), std::sin(a)));
        Frames(1);
    }
    EXPECT_GT(std::abs(game::Controls::GetAxis("Horizontal")), 0.1f);
    in.EndTouch(kStickFinger);
    Frames(1);
    const float turned = std::abs(game::Controls::GetAxis("Horizontal"));
    Frames(100);
    EXPECT_LT(std::abs(game::Controls::GetAxis("Horizontal")), turned / 2) << "the wheel turns back";
}

// A finger held on the gas pedal drives the car forward; a second finger turning the wheel
// and holding it there turns the car while the gas is held.
TEST_F(CityPlayTest, TheGasPedalAndTheWheelDriveTheCar) {
    ASSERT_NO_FATAL_FAILURE(SitInTheCar());
    InputSystem& in = InputSystem::Of(*world);
    const Transform& car = carObject->GetTransform();
    auto heading = [&] { return glm::normalize(glm::vec2(car.Forward().x, car.Forward().z)); };
    const glm::vec3 start = car.Position();
    const glm::vec2 startHeading = heading();

    in.BeginTouch(kButtonFinger, Vec2(Control("Car/Pedals/Gas").GetTransform().Position()));
    Frames(50);
    const glm::vec3 moved = car.Position() - start;
    EXPECT_GT(glm::dot(glm::vec2(moved.x, moved.z), startHeading), 4.f) << "driven forward";
    EXPECT_GT(glm::dot(heading(), startHeading), std::cos(glm::radians(5.f))) << "straight on with the wheel at rest";

    // Three quarters of a turn of the wheel, the finger going clockwise round its rim (which
    // the wheel writes as a negative "Horizontal") and staying there.
    const glm::vec2 before = heading();
    const Vec2 centre = Vec2(Control("Car/Wheel").GetTransform().Position());
    const float r = 100.f;
    in.BeginTouch(kStickFinger, centre + Vec2(0, r));
    Frames(1);
    for (int step = 1; step <= 9; ++step) {
        const float a = glm::radians(90.f - 30.f * float(step));
        in.MoveTouch(kStickFinger, centre + r * Vec2(std::cos(a), std::sin(a)));
        Frames(1);
    }
    EXPECT_LT(game::Controls::GetAxis("Horizontal"), -0.3f);
    Frames(25);
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(heading(), before), -1.f, 1.f)));
    EXPECT_GT(turned, 10.f) << "the car turned with the wheel";
    EXPECT_LT(car.Position().z, start.z - 0.5f) << "to its left (heading west), towards the far lane";
    in.EndTouch(kStickFinger);
    in.EndTouch(kButtonFinger);
    Frames(2);
}

// The motorcycle like the car: walked up to, mounted by the get-in button (he settles on the
// seat from the side he came from), its own panel, off again by the get-out button.
TEST_F(CityPlayTest, TheMotorcycleIsRiddenAndLeftByItsButtons) {
    ASSERT_NE(hero, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn("Test Motorcycle"));
    ASSERT_TRUE(FramesUntil(300, [&] { return entry->sitInVehicle; }));
    EXPECT_EQ(OpenPanel(), game::ControlsType::Moto);
    EXPECT_EQ(hero->GetTransform().Parent(), &carObject->GetTransform());
    ASSERT_TRUE(FramesUntil(1500, [&] { return getOut->Owner().ActiveSelf(); }));
    getOut->Click();
    ASSERT_TRUE(FramesUntil(300, [&] { return !entry->inVehicle; }));
    ASSERT_TRUE(FramesUntil(500, [&] { return hero->IsActiveAndEnabled() && !locomotion->IsGettingInOrOut(); }));
    EXPECT_EQ(OpenPanel(), game::ControlsType::Character);
    EXPECT_EQ(hero->GetTransform().Parent(), nullptr);
    EXPECT_LT(glm::distance(hero->GetTransform().Position(), carObject->GetTransform().Position()), 4.f);
}

// Killed in the seat, the revive offer declined is the seated death: the dead camera, and
// the body is thrown out of the car.
TEST_F(CityPlayTest, ADeathInTheSeatIsTheSeatedDeath) {
    ASSERT_NE(hero, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
    LogCapture log;
    hero->OnHit(game::DamageType::Bullet, nullptr, 10000.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    game::GameManager* hub = game::GameManager::Instance();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->IsOfferOpen(game::RewardType::Revive));
    game::UniversalPopup* offer = hub->universalPopup.Get();
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->closeBtn.Get(), nullptr);
    offer->closeBtn->OnClick().Invoke();
    EXPECT_TRUE(log.Contains("Events: Player_Die_In_Car"));
    EXPECT_FALSE(log.Contains("Events: Player_Died"));
    EXPECT_FALSE(entry->inVehicle);
    ASSERT_NE(CurrentMode(), nullptr);
    EXPECT_EQ(CurrentMode()->Type(), game::Modes::Type::Dead);
}

// The vehicles to try: a car with a radio and a motorcycle without, each with its doors, a
// jump-out point and the driver rig the hero's bones are bent into; sitting on the motorcycle
// opens its own panel and leaves the radio off.
// Every stat the hero's fists, guns, rockets and flight scale by has a first level: a stat the
// table lacks reads as 0 and would take that strength away.
TEST_F(CityPlayTest, TheHeroStartsWithEveryStrengthHisWeaponsAndFlightScaleBy) {
    using game::StatsList;
    for (StatsList stat : {StatsList::MeleeWeaponDamage, StatsList::MeleeWeaponAttackSpeed,
                           StatsList::ScatterBullets, StatsList::ExplosionDamageMult,
                           StatsList::ExplosionForceMult, StatsList::SuperFlySpeedMult}) {
        SCOPED_TRACE(static_cast<int>(stat));
        EXPECT_FLOAT_EQ(hero->stats.GetPlayerStat(stat), 1.f);
    }
}

// The hero's kick, on a child of his template, has the walking panel's kick button, hidden
// while nobody is in reach.
TEST_F(CityPlayTest, TheWalkingPanelCarriesTheSuperKickButtonHiddenWithNoTarget) {
    engine::Transform* kickObject = hero->GetTransform().FindChild("SuperKick");
    ASSERT_NE(kickObject, nullptr);
    const auto* kick = kickObject->Owner().GetComponent<game::SuperKick>();
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick->SuperKickButton.Get(), &Control("Character/Walk/SuperKick"));
    EXPECT_FALSE(Control("Character/Walk/SuperKick").ActiveSelf());
}

TEST_F(CityPlayTest, TheCarAndTheMotorcycleCarryWhatTheEntryNeeds) {
    struct Case {
        const char* name;
        game::VehicleType kind;
        game::ControlsType panel;
        bool radio;
    };
    const Case cases[] = {{"Test Car", game::VehicleType::Car, game::ControlsType::Car, true},
                          {"Test Motorcycle", game::VehicleType::Motorbike, game::ControlsType::Moto, false}};
    entry = game::PlayerInteractionsManager::Instance();
    ASSERT_NE(entry, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = world->Find(std::string("Vehicles/") + c.name);
        ASSERT_NE(o, nullptr);
        auto* vehicle = o->GetComponent<game::DrivableVehicle>();
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->GetVehicleType(), c.kind);
        EXPECT_TRUE(vehicle->IsAbleToEnter());
        ASSERT_EQ(vehicle->VehiclePoints.EnterFromPositions.size(), 2u);
        EXPECT_NE(vehicle->VehiclePoints.JumpOutPosition.Get(), nullptr);
        const game::VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.Get();
        ASSERT_NE(specific, nullptr);
        ASSERT_NE(specific->PlayerSkeleton(), nullptr);
        EXPECT_NE(specific->PlayerSkeleton()->FindChild("metarig/mixamorig:Hips"), nullptr);

        entry->InstantEnterVehicle(vehicle, false);
        EXPECT_TRUE(entry->inVehicle);
        EXPECT_EQ(OpenPanel(), c.panel);
        EXPECT_EQ(game::RadioManager::Instance()->isPlay, c.radio);
        Frames(5);
        entry->InstantExitVehicle();
        EXPECT_FALSE(entry->inVehicle);
        EXPECT_FALSE(game::RadioManager::Instance()->isPlay);
        EXPECT_EQ(OpenPanel(), game::ControlsType::Character);
        Frames(5);
    }
}

// The hero steps into the eastbound lane of his street; a traffic car coming up it stops for
// him short of hitting him, and a second one queues behind it. The get-in button pulls its driver out at the car's pull-out
// point, where he stands on his feet turned on the hero, and the car is the hero's. The car
// standing blocked honks at him: its horn plays at the car on the scene's point sounds.
TEST_F(CityPlayTest, ATrafficCarStopsForTheHeroWhoPullsItsDriverOut) {
    LogCapture log;
    game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    Frames(120);  // the traffic has started
    traffic->AllowSpawnTraffic(false);  // only the car placed below on this street
    entry = game::PlayerInteractionsManager::Instance();
    ASSERT_NE(entry, nullptr);
    // His street: the lane graph's points on the line of the parked car, west of him.
    const glm::vec3 start = hero->GetTransform().Position();
    const float streetZ = world->Find("Vehicles/Test Car")->GetTransform().Position().z;
    game::RoadPoint* from = nullptr;
    game::RoadPoint* to = nullptr;
    for (game::RoadPoint* p : traffic->RoadPoints().Points()) {
        if (std::abs(p->Point.z - streetZ) > 3.f || p->Point.x > start.x - 25.f || p->Point.x < start.x - 70.f) continue;
        for (const auto& link : p->RoadLinks)
            if (link.Link && std::abs(link.Link->Point.z - p->Point.z) < 0.5f && link.Link->Point.x > p->Point.x) {
                from = p;
                to = link.Link;
            }
        if (from) break;
    }
    ASSERT_NE(from, nullptr) << "no lane west of the hero";
    glm::vec3 laneStart, laneEnd;
    traffic->CalcTargetPoint(*from, *to, 1, laneStart, laneEnd);
    const glm::vec3 east = glm::normalize(laneEnd - laneStart);

    // Into the lane 8 m west of where he stood.
    const glm::vec3 stand(start.x - 8.f, start.y, laneStart.z);
    ASSERT_TRUE(FramesUntil(400, [&] {
        StickTowards(stand);
        glm::vec3 d = stand - hero->GetTransform().Position();
        d.y = 0.f;
        return glm::length(d) < 0.5f;
    }));
    Stick(0.f, 0.f);
    Frames(20);
    const float heroHealth = hero->Health.Current;

    // Cars of the traffic placed at the lane's start, driving east towards him; each comes up
    // the lane and stands, blocked, after it has got going.
    const auto placeOnLane = [&]() -> game::DrivableVehicle* {
        if (traffic->SpawnVehicleAtPoint(*from) != 1) return nullptr;
        game::DrivableVehicle* placed = traffic->spawnedVehicle.back().Get();
        game::TrafficDriver* pilot = placed ? placed->GetComponentInChildren<game::TrafficDriver>() : nullptr;
        if (!pilot) return nullptr;
        placed->GetTransform().SetPosition(laneStart - glm::vec3(0.f, 0.5f, 0.f));
        placed->GetTransform().SetRotation(engine::Quaternion::LookRotation(east));
        pilot->Init(placed->MainRigidbody(), placed->VehiclePoints.TrafficDriverPosition.Get(), from, to, 1);
        return placed;
    };
    const auto drivesUpAndStands = [&](game::DrivableVehicle& placed) {
        const game::TrafficDriver* pilot = placed.GetComponentInChildren<game::TrafficDriver>();
        float fastest = 0.f;
        return FramesUntil(1500, [&] {
            fastest = std::max(fastest, placed.Speed());
            return fastest > 10.f && pilot->roadBlocked && std::abs(placed.Speed()) < 0.5f;
        });
    };
    game::DrivableVehicle* car = placeOnLane();
    ASSERT_NE(car, nullptr);
    game::DummyDriver* seated = car->DummyDriver.Get();
    ASSERT_NE(seated, nullptr);
    ASSERT_TRUE(seated->HaveDriver());
    int exits = 0;
    seated->DummyExitEvent = [&] { ++exits; };

    ASSERT_TRUE(drivesUpAndStands(*car)) << "at " << car->GetTransform().Position().x << " speed " << car->Speed();
    const float gap = glm::dot(hero->GetTransform().Position() - car->GetTransform().Position(), east);
    EXPECT_GT(gap, 2.5f) << "stopped short of him";
    EXPECT_LT(gap, 16.f) << "stopped for him, not far away";
    EXPECT_FLOAT_EQ(hero->Health.Current, heroHealth) << "unhurt";
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);

    // A second car up the lane queues behind the first.
    game::DrivableVehicle* second = placeOnLane();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(drivesUpAndStands(*second));
    const float queued = glm::dot(car->GetTransform().Position() - second->GetTransform().Position(), east);
    EXPECT_GT(queued, 4.5f) << "a car's length behind, not into it";
    EXPECT_LT(queued, 16.f);

    // Blocked for a while, the first car honks: a pooled sound object plays the horn by it.
    const auto hornNear = [&](const glm::vec3& at) {
        for (engine::AudioSource* source : world->FindObjectsOfType<engine::AudioSource>())
            if (source->IsPlaying() && source->Clip() && source->Clip()->name == "Klaxon" &&
                glm::distance(source->GetTransform().Position(), at) < 4.f)
                return true;
        return false;
    };
    EXPECT_TRUE(FramesUntil(1000, [&] { return hornNear(car->GetTransform().Position()); }));
    EXPECT_FALSE(log.Contains("PointSoundManager is no initialized"));
    EXPECT_FALSE(log.Contains("Wrong type"));

    // The get-in button pulls the driver out.
    ASSERT_TRUE(FramesUntil(400, [&] {
        return Control("GetIn").ActiveSelf() && entry->LastDrivableVehicle.Get() == car;
    }));
    Tap("GetIn");
    ASSERT_TRUE(FramesUntil(700, [&] { return entry->inVehicle; }));
    ASSERT_TRUE(FramesUntil(100, [&] { return exits > 0; }));
    Frames(5);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(car->GetComponentInChildren<game::TrafficDriver>(), nullptr) << "the traffic's AI let go";
    EXPECT_EQ(car->DummyDriver.Get(), nullptr);
    EXPECT_NE(car->controller.Get(), nullptr) << "the hero's car now";
    // The driver on his feet by the car, turned on the hero.
    const glm::vec3 pulledOut = car->GetTransform().FindChild("Pulled Out")->Position();
    game::BaseNPC* walker = nullptr;
    for (const auto& ref : traffic->spawnedNpcs)
        if (game::BaseNPC* npc = ref.Get(); npc && glm::distance(npc->GetTransform().Position(), pulledOut) < 1.5f) walker = npc;
    ASSERT_NE(walker, nullptr) << "the driver stands at the pull-out point";
    EXPECT_FALSE(walker->GetTransform().IsChildOf(car->GetTransform()));
    auto* smart = dynamic_cast<game::SmartHumanoidController*>(walker->CurrentController());
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->personalTargets.size(), 1u);
    ASSERT_TRUE(FramesUntil(400, [&] { return entry->sitInVehicle; }));
    EXPECT_EQ(hero->GetTransform().Parent(), &car->GetTransform());
}

// The health pack behind the spawn: walked into on the move stick, it offers to fill the
// hero's health with play paused; the local ad, watched to its end, fills it and takes the pack.
TEST_F(CityPlayTest, TheHealthPackOffersAFillForAVideoAndGrantsIt) {
    SceneObject* pack = world->Find("Health Pack");
    game::GameManager* hub = game::GameManager::Instance();
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(hub, nullptr);
    hero->Health.Setup(50.f, hero->Health.Max);
    const glm::vec3 at = pack->GetTransform().Position();
    ASSERT_TRUE(FramesUntil(1500, [&] {
        StickTowards(at);
        return hub->IsOfferOpen(game::RewardType::Health);
    })) << "the pack is reached";
    Stick(0.f, 0.f);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    SceneObject* watch = world->Find("UI/Canvas/Offer/Panel/Watch");
    ASSERT_NE(watch, nullptr);
    const auto corners = watch->GetComponent<RectLayout>()->WorldCorners();
    const Vec2 button{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
    // Tapped until an ad is ready (the offer stays open while none is); the local ad runs its
    // countdown (headless it closes itself), then the reward comes.
    int taps = 0;
    ASSERT_TRUE(FramesUntil(40, [&] {
        if (!hub->IsOfferOpen(game::RewardType::Health)) return true;
        InputSystem::Of(*world).BeginTouch(kButtonFinger, button);
        Frames(1);
        InputSystem::Of(*world).EndTouch(kButtonFinger);
        ++taps;
        FramesUntil(100, [&] { return !hub->IsOfferOpen(game::RewardType::Health); });
        return !hub->IsOfferOpen(game::RewardType::Health);
    }));
    EXPECT_GE(taps, 1);
    EXPECT_FLOAT_EQ(hero->Health.Current, std::min(hero->Health.Max, 50.f + float(game::KelmRemoteConfig::player_max_health)));
    EXPECT_FALSE(pack->ActiveSelf()) << "the pack is taken";
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

// The revive offer taken in the seat gives the hero the remote maximum of health and mends
// the car he sits in to full.
TEST_F(CityPlayTest, AReviveInTheSeatMendsTheCarToo) {
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
    game::GameManager* hub = game::GameManager::Instance();
    ASSERT_NE(hub, nullptr);
    game::VehicleStatus* status = carObject->GetComponent<game::DrivableVehicle>()->GetVehicleStatus();
    ASSERT_NE(status, nullptr);
    status->Health.Setup(10.f, status->Health.Max);
    hero->Health.Setup(1.f, hero->Health.Max);
    hub->HandleUniversalPopup(true, nullptr, game::RewardType::Revive);
    SceneObject* watch = world->Find("UI/Canvas/Offer/Panel/Watch");
    ASSERT_NE(watch, nullptr);
    // Pressed until an ad is ready; the reward comes at the local ad's end.
    ASSERT_TRUE(FramesUntil(40, [&] {
        if (!hub->IsOfferOpen(game::RewardType::Revive)) return true;
        watch->GetComponent<Button>()->Click();
        FramesUntil(100, [&] { return !hub->IsOfferOpen(game::RewardType::Revive); });
        return !hub->IsOfferOpen(game::RewardType::Revive);
    }));
    EXPECT_FLOAT_EQ(status->Health.Current, status->Health.Max);
    EXPECT_FLOAT_EQ(hero->Health.Current, std::min(hero->Health.Max, 1.f + float(game::KelmRemoteConfig::player_max_health)));
    EXPECT_FALSE(hub->IsOfferOpen(game::RewardType::Revive));
}

// The row of pick-ups ahead of the spawn, walked along on the move stick: the hero's sensor
// takes the coin on the way, the money, the energy, the pistol rounds, the pistol and, once he
// is hurt, the large health pack, each with its log line; a pick-up is gone once taken.
TEST_F(CityPlayTest, WalkingAlongTheRowOfPickUpsAheadOfTheStartTakesEachOne) {
    game::PlayerInfoManager* values = game::PlayerInfoManager::Instance();
    game::AmmoManager* ammo = game::AmmoManager::Instance();
    game::InGameLogManager* log = game::InGameLogManager::InstanceOrLog();
    ASSERT_TRUE(values && ammo && log);
    game::JointAmmoContainer* rounds = ammo->GetContainer(game::AmmoTypes::mm9);
    ASSERT_NE(rounds, nullptr);
    const int32_t moneyBefore = game::PlayerInfoManager::Money();
    const int32_t roundsBefore = rounds->AmmoCount();
    ASSERT_FALSE(game::ShopManager::BoughtAlredy(1002)) << "the pistol is not the hero's yet";
    std::vector<std::string> lines;
    auto noteLines = [&] { NoteLogLines(*log, lines); };
    auto spot = [&](const char* name) -> SceneObject* {
        SceneObject* s = world->Find(std::string("Pick-up Spots/") + name + " Spot");
        return s ? s->GetComponent<game::ObjectRespawner>()->GetControlledObject() : nullptr;
    };
    const char* row[] = {"MoneyPickup", "EnergyPickup", "RoundsPickup", "PistolPickup", "HealthPackLarge"};
    std::vector<Ref<SceneObject>> pickUps;
    for (const char* name : row) {
        ASSERT_NE(spot(name), nullptr) << name;
        pickUps.emplace_back(spot(name));
    }
    hero->stats.stamina.Setup(10.f, 100.f);
    const glm::vec3 end = pickUps.back()->GetTransform().Position();
    bool hurt = false;
    ASSERT_TRUE(FramesUntil(3000, [&] {
        StickTowards(end);
        noteLines();
        // Hurt on the way, so that the last pack has something to heal.
        if (!hurt && glm::distance(hero->GetTransform().Position(), end) < 12.f) {
            hero->Health.Setup(40.f, hero->Health.Max);
            hurt = true;
        }
        return !pickUps.back()->ActiveSelf();
    })) << "the last pick-up is reached; the hero at " << hero->GetTransform().Position().x << ", "
        << hero->GetTransform().Position().z << " for " << end.x << ", " << end.z << "; taken "
        << std::count_if(pickUps.begin(), pickUps.end(), [](const Ref<SceneObject>& p) { return !p->ActiveSelf(); });
    Stick(0.f, 0.f);
    noteLines();
    for (size_t i = 0; i < pickUps.size(); ++i) EXPECT_FALSE(pickUps[i]->ActiveSelf()) << row[i] << " is taken";
    // Two money pick-ups (the coin and the row's), each of 80 to 120 and logged with its amount.
    int32_t logged = 0, moneyLines = 0;
    for (const std::string& line : lines)
        if (line.size() > 1 && line.back() == '$') {
            const int32_t amount = std::stoi(line);
            EXPECT_GE(amount, 80);
            EXPECT_LE(amount, 120);
            logged += amount;
            ++moneyLines;
        }
    EXPECT_EQ(moneyLines, 2);
    EXPECT_EQ(game::PlayerInfoManager::Money() - moneyBefore, logged);
    // Both regenerate on the way.
    EXPECT_GE(hero->stats.stamina.Current, 10.f + 35.f) << "35 energy";
    EXPECT_EQ(rounds->AmmoCount(), roundsBefore + 30) << "a stack of 9 mm rounds";
    EXPECT_TRUE(game::ShopManager::BoughtAlredy(1002)) << "the pistol is given";
    EXPECT_GE(hero->Health.Current, std::min(hero->Health.Max, 40.f + 0.8f * hero->Health.Max)) << "four fifths of his maximum";
    for (const std::string& expected : {std::string("+35 enegry"), std::string("Pistol"), std::string("+80HP")})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

// A minute at the wheel without getting out: play stops and the offer says the fuel is out;
// the refill video (pressed until one is ready, the reward at its end) lets play go on, and
// the offer never comes again this run.
TEST_F(CityPlayTest, AMinuteAtTheWheelRunsOutOfFuelAndTheVideoRefillsIt) {
    WithoutAdBreaks();
    game::Functionality_Manager::panelShownForSession = false;
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
    game::GameManager* hub = game::GameManager::Instance();
    ASSERT_TRUE(FramesUntil(3100, [&] { return hub->IsOfferOpen(game::RewardType::Fuel); })) << "after 60 s";
    EXPECT_EQ(Time::TimeScale(), 0.f);
    EXPECT_EQ(world->Find("UI/Canvas/Offer/Panel/Title")->GetComponent<Text>()->GetText(), "FUEL REFILL");
    EXPECT_TRUE(world->Find("UI/Canvas/Offer/Panel/Restart")->ActiveInHierarchy());
    SceneObject* watch = world->Find("UI/Canvas/Offer/Panel/Watch");
    const auto corners = watch->GetComponent<RectLayout>()->WorldCorners();
    const Vec2 button{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
    ASSERT_TRUE(FramesUntil(40, [&] {
        if (!hub->IsOfferOpen(game::RewardType::Fuel)) return true;
        InputSystem::Of(*world).BeginTouch(kButtonFinger, button);
        Frames(1);
        InputSystem::Of(*world).EndTouch(kButtonFinger);
        FramesUntil(400, [&] { return !hub->IsOfferOpen(game::RewardType::Fuel); });
        return !hub->IsOfferOpen(game::RewardType::Fuel);
    }));
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_TRUE(entry->inVehicle);
    Frames(3100);
    EXPECT_FALSE(hub->IsOfferOpen(game::RewardType::Fuel));
    game::Functionality_Manager::panelShownForSession = false;
}

// Declined by its RESTART button, the fuel offer starts the city again behind the loading
// screen; the new city's drives bring no fuel offer this run.
TEST_F(CityPlayTest, RestartOnTheFuelOfferStartsTheCityAgainAndTheOfferDoesNotCome) {
    WithoutAdBreaks();
    game::Functionality_Manager::panelShownForSession = false;
    ASSERT_NO_FATAL_FAILURE(WalkUpAndGetIn());
    game::GameManager* hub = game::GameManager::Instance();
    ASSERT_TRUE(FramesUntil(3100, [&] { return hub->IsOfferOpen(game::RewardType::Fuel); }));
    SceneObject* restart = world->Find("UI/Canvas/Offer/Panel/Restart");
    ASSERT_NE(restart, nullptr);
    const auto corners = restart->GetComponent<RectLayout>()->WorldCorners();
    InputSystem::Of(*world).BeginTouch(kButtonFinger, {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f});
    Frames(1);
    InputSystem::Of(*world).EndTouch(kButtonFinger);
    const engine::Ref<game::GameManager> before(hub);
    ASSERT_TRUE(FramesUntil(400, [&] { return !before.Live() && game::GameManager::Instance(); })) << "a new city";
    Frames(5);
    game::Functionality_Manager* fuel = game::Functionality_Manager::instance.Get();
    ASSERT_NE(fuel, nullptr);
    fuel->StartFuelConsumptionForVehicle();
    EXPECT_FALSE(fuel->FuelTimerRunning());
    game::Functionality_Manager::panelShownForSession = false;
}

// The pedestrian by the spawn, walked up to on the move stick and punched by the fire button
// with bare fists until he dies: he falls as a ragdoll marked as a corpse, goes back to the
// pool and drops money beside him, which the hero standing there takes; the body goes after
// ten seconds.
TEST_F(CityPlayTest, APedestrianPunchedDeadFallsAsAMarkedRagdollAndDropsMoney) {
    SceneObject* spot = world->Find("Spawn Spots/Pedestrian Spot");
    ASSERT_NE(spot, nullptr);
    SceneObject* npcObject = spot->GetComponent<game::ObjectRespawner>()->GetControlledObject();
    ASSERT_NE(npcObject, nullptr);
    auto* npc = npcObject->GetComponent<game::HumanoidStatusNPC>();
    ASSERT_NE(npc, nullptr);
    hero->WeaponController()->ActivateFists();
    const Ref<game::HumanoidStatusNPC> victim(npc);
    ASSERT_TRUE(FramesUntil(1500, [&] {
        StickTowards(victim->GetTransform().Position());
        return glm::distance(hero->GetTransform().Position(), victim->GetTransform().Position()) < 1.2f;
    })) << "the pedestrian is reached";
    Stick(0.f, 0.f);
    const glm::vec3 stood = victim->GetTransform().Position();
    game::PickUpManager* pickups = game::PickUpManager::InstanceOrNull();
    ASSERT_NE(pickups, nullptr);
    const size_t drops = pickups->dropedPickup.size();
    const int32_t moneyBefore = game::PlayerInfoManager::Money();
    int punches = 0;
    ASSERT_TRUE(FramesUntil(60, [&] {
        Press("Character/Walk/Fire");
        Frames(3);
        Release("Character/Walk/Fire");
        Frames(25);
        ++punches;
        return victim->Dead;
    })) << "dead within 60 punches";
    EXPECT_GE(punches, 2) << "no single blow of the fists kills";
    EXPECT_EQ(game::PoolManager::Instance().PrefabOf(npcObject), nullptr) << "back in the pool";
    const std::vector<game::RagdollMark*> corpses = world->FindObjectsOfType<game::RagdollMark>();
    ASSERT_EQ(corpses.size(), 1u) << "one body lies marked";
    EXPECT_LT(glm::distance(corpses[0]->GetTransform().Position(), stood), 2.5f);

    // The money drops one step from the body, in reach of the hero's sensor: taken at once.
    ASSERT_TRUE(FramesUntil(50, [&] { return game::PlayerInfoManager::Money() > moneyBefore; })) << "the drop is taken";
    EXPECT_GE(game::PlayerInfoManager::Money() - moneyBefore, 80);
    EXPECT_LE(game::PlayerInfoManager::Money() - moneyBefore, 120);
    EXPECT_EQ(pickups->dropedPickup.size(), drops);
    Frames(int(10.5f / 0.02f));
    EXPECT_TRUE(world->FindObjectsOfType<game::RagdollMark>().empty()) << "the body is gone after ten seconds";
}

// Further along the pavement lie the city's collectibles: walked into on the move stick, the
// first biceps and the only rope count for their sets, each with its progress line, and the
// rope's set is complete; a found one is not put out again.
TEST_F(CityPlayTest, WalkingOnToTheCollectiblesCountsEachSet) {
    game::CollectionPickUpsManager* collections = game::CollectionPickUpsManager::Instance();
    game::InGameLogManager* log = game::InGameLogManager::InstanceOrLog();
    ASSERT_TRUE(collections && log);
    using Set = game::CollectionPickUpsManager::CollectionTypes;
    EXPECT_EQ(collections->totalAmmount[Set::Biceps], 2);
    EXPECT_EQ(collections->totalAmmount[Set::Rope], 1);
    EXPECT_EQ(collections->totalAmmount[Set::Hook], 1);
    std::vector<std::string> lines;
    auto noteLines = [&] { NoteLogLines(*log, lines); };
    SceneObject* ropeSpot = world->Find("Collections/Rope Spot 2");
    ASSERT_NE(ropeSpot, nullptr);
    auto* ropeRespawner = ropeSpot->GetComponent<game::ObjectRespawner>();
    const Ref<SceneObject> rope(ropeRespawner->GetControlledObject());
    ASSERT_NE(rope.Get(), nullptr);
    hero->stats.stamina.Setup(100.f, 100.f);
    const glm::vec3 end = rope->GetTransform().Position();
    ASSERT_TRUE(FramesUntil(4000, [&] {
        StickTowards(end);
        noteLines();
        return !rope->ActiveSelf();
    })) << "the rope is reached; the hero at " << hero->GetTransform().Position().x << ", " << hero->GetTransform().Position().z;
    Stick(0.f, 0.f);
    noteLines();
    EXPECT_EQ(collections->countAmmount[Set::Biceps], 1);
    EXPECT_EQ(collections->countAmmount[Set::Rope], 1);
    EXPECT_TRUE(ropeRespawner->isTaken);
    auto logged = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("You have collected 1 / 2 of Biceps")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(logged("You have collected 1 / 1 of Rope"));
    collections->SaveCollections();
    EXPECT_EQ(game::BaseProfile::ResolveArray<bool>(game::CollectionPickUpsManager::CollectionsKey),
              (std::vector<bool>{true, true, false, false}));
}

}  // namespace
