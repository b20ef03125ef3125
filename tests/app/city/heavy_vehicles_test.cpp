// The tank, the helicopter and the mech on the plaza across the street from the hero's start,
// played in a window with keys and mouse as a player meets them: he walks up to each, a click
// on its get-in button puts him in, the keys drive, fly or walk it, Left Ctrl fires, and a
// click on its get-out button puts him out beside it.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/physics/Body.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraManager.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/helicopter/DrivableHelicopter.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/helicopter/HelicopterController.h"
#include "game/vehicles/mech/MechController.h"
#include "game/vehicles/tank/TankController.h"
#include "game/vehicles/tank/TankGunController.h"
#include "support/DesktopEventQueue.h"
#include "DesktopPlayWorld.h"

namespace {

using namespace engine;

// Plays each vehicle through the same course: the hero crosses the street, walks until the get-in
// button shows for that vehicle, is clicked in, and is clicked out at the end. Between the two,
// each test holds keys and compares the vehicle's state with what it noted beforehand. GetIn runs
// CrossTheStreet and WalkUpTo, and both steer through WalkTowards, which picks keys anew each
// frame. Waits are bounded by a number of frames and report whether their condition came true, so
// a vehicle that never responds fails its test instead of hanging it.
class HeavyVehiclesTest : public testing_support::DesktopPlayWorld {
protected:
    void SetUp() override {
        DesktopPlayWorld::SetUp();
        entry = game::PlayerInteractionsManager::Instance();
        ASSERT_NE(entry, nullptr);
        Frames(30);
    }
    // Null stands both for a missing object and for one without the component, so the caller's one
    // check covers both.
    template <class T>
    T* Vehicle(const char* name) {
        SceneObject* o = world->Find(std::string("Vehicles/") + name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    void Hold(SDL_Keycode key, int frames) {
        Key(key, true);
        Frames(frames);
        Key(key, false);
    }
    // W A S D by where the camera looks, toward the vehicle, until its get-in button shows.
    bool WalkUpTo(game::DrivableVehicle& vehicle) {
        // The button alone is not enough: it could be offering another vehicle, so the last
        // drivable one must also be this one.
        return WalkTowards([&] { return vehicle.GetTransform().Position(); },
                           [&] { return Shown(entry->GetInVehicleButton.Get()) && entry->LastDrivableVehicle.Get() == &vehicle; });
    }
    void CrossTheStreet() {
        // Fixed once from where he stands at the call; reckoned anew each frame, the point would
        // move ahead of him and never be reached.
        const glm::vec3 across = hero->GetTransform().Position() + glm::vec3(0.f, 0.f, -11.5f);
        WalkTowards([&] { return across; }, [&] {
            glm::vec3 d = hero->GetTransform().Position() - across;
            // Height is dropped so that a difference in ground level can't keep him outside the
            // one metre.
            d.y = 0.f;
            return glm::length(d) < 1.f;
        });
    }
    // Both callables are asked again each frame, so the target may move. Returns false when 1500
    // frames pass without arrival.
    template <class Where, class Done>
    bool WalkTowards(Where where, Done done) {
        const SDL_Keycode keys[4] = {SDLK_w, SDLK_s, SDLK_d, SDLK_a};
        bool held[4] = {false, false, false, false};
        bool arrived = false;
        for (int i = 0; i < 1500 && !arrived; ++i) {
            const Transform* camera = &game::CameraManager::Instance()->GetCamera()->GetTransform();
            glm::vec3 forward = camera->Forward();
            forward.y = 0.f;
            // Flattened before normalizing, so a tilted camera still gives a full-length heading;
            // it must not look straight up or down.
            forward = glm::normalize(forward);
            // A quarter turn about the vertical: forward (0, 0, 1) gives right (1, 0, 0).
            const glm::vec3 right(forward.z, 0.f, -forward.x);
            glm::vec3 to = where() - hero->GetTransform().Position();
            to.y = 0.f;
            // Standing exactly on the target leaves a zero vector, which can't be normalized; all
            // four dots are then 0 and no key is wanted.
            to = glm::length(to) > 0.f ? glm::normalize(to) : to;
            // With a 0.3 threshold a target 45 degrees to the right gives 0.71 on both axes and
            // holds W and D; one 10 degrees to the right gives 0.98 and 0.17 and holds W alone.
            // Opposite keys are never wanted together.
            const bool want[4] = {glm::dot(to, forward) > 0.3f, glm::dot(to, forward) < -0.3f, glm::dot(to, right) > 0.3f,
                                  glm::dot(to, right) < -0.3f};
            for (int k = 0; k < 4; ++k) {
                // Only changes are sent, so a key wanted for many frames gets one press and,
                // later, one release.
                if (want[k] != held[k]) Key(keys[k], want[k]);
                held[k] = want[k];
            }
            Frames(1);
            arrived = done();
        }
        // Keys still down are let go whether he arrived or not, or he would walk on into the next
        // step.
        for (int k = 0; k < 4; ++k)
            if (held[k]) Key(keys[k], false);
        // The input is given time to fall to zero, so that he isn't still being walked when the
        // caller clicks a button.
        FramesUntil(100, [&] { return hero->inputs.moveInput == glm::vec2(0.f); });
        return arrived;
    }
    // Across the street first, straight south from the start.
    bool GetIn(game::DrivableVehicle& vehicle) {
        CrossTheStreet();
        if (!WalkUpTo(vehicle)) {
            // A fatal assertion can't be used in a function that returns bool, so the place is
            // recorded here and the caller's ASSERT_TRUE ends the test.
            ADD_FAILURE() << "no get-in button at " << hero->GetTransform().Position().x << ", " << hero->GetTransform().Position().z;
            return false;
        }
        Click(*entry->GetInVehicleButton);
        // The controller is waited for too, because the tests read it straight after this returns.
        return FramesUntil(700, [&] { return entry->inVehicle && vehicle.controller.Get(); });
    }
    bool GetOut(game::DrivableVehicle& vehicle) {
        if (!FramesUntil(400, [&] { return Shown(entry->GetOutVehicleButton.Get()); })) return false;
        Click(*entry->GetOutVehicleButton);
        // Three waits in order: out of the vehicle, the hero active with his getting-out over,
        // then the controller gone. The first to run out of frames ends the chain with false.
        return FramesUntil(400, [&] { return !entry->inVehicle; }) &&
               FramesUntil(500, [&] {
                   return hero->IsActiveAndEnabled() && !hero->GetComponent<game::AnimationController>()->IsGettingInOrOut();
               }) &&
               FramesUntil(200, [&] { return !vehicle.controller.Get(); });
    }
    int Shells() {
        // Room for sixteen projectiles, ample for the before-and-after comparison of a single
        // shot.
        std::vector<game::BallisticProjectile*> issued(16, nullptr);
        return game::PoolManager::Instance().GetItemInUse<game::BallisticProjectile>(std::span<game::BallisticProjectile*>(issued));
    }

    game::PlayerInteractionsManager* entry = nullptr;
};

TEST_F(HeavyVehiclesTest, TheTankIsDrivenThirtyMetresFiresAShellAndIsLeft) {
    auto* tank = Vehicle<game::DrivableTank>("Test Tank");
    ASSERT_NE(tank, nullptr);
    ASSERT_TRUE(GetIn(*tank));
    auto* controller = dynamic_cast<game::TankController*>(tank->controller.Get());
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(tank->gunControll.Get(), nullptr);
    const glm::vec3 parked = tank->GetTransform().Position();
    Key(SDLK_w, true);
    const bool driven = FramesUntil(900, [&] { return glm::distance(tank->GetTransform().Position(), parked) > 30.f; });
    Key(SDLK_w, false);
    EXPECT_TRUE(driven) << "driven " << glm::distance(tank->GetTransform().Position(), parked) << " m";
    EXPECT_GT(controller->speed, 25.f);
    // Let go that fast it rolls on; pulled back it brakes, and once slow its brakes hold it.
    Key(SDLK_s, true);
    const bool slowed = FramesUntil(600, [&] { return glm::length(tank->MainRigidbody()->Velocity()) < 1.f; });
    Key(SDLK_s, false);
    EXPECT_TRUE(slowed);
    Frames(100);
    EXPECT_LT(glm::length(tank->MainRigidbody()->Velocity()), 0.3f) << "held by its brakes";
    // The run goes along x, so a change in z is sideways drift.
    EXPECT_LT(std::abs(tank->GetTransform().Position().z - parked.z), 2.f) << "straight along the plaza";

    game::RangeWeaponProjectile* launcher = tank->gunControll->tankWeapon.Get();
    ASSERT_NE(launcher, nullptr);
    // Counted before the trigger, so a projectile already in use can't pass for this shot.
    const int before = Shells();
    Key(SDLK_LCTRL, true);
    const bool fired = FramesUntil(3, [&] { return Shells() > before; });
    Key(SDLK_LCTRL, false);
    EXPECT_TRUE(fired) << "a shell leaves the barrel";
    EXPECT_TRUE(launcher->IsRecharging);

    ASSERT_TRUE(GetOut(*tank));
    EXPECT_EQ(tank->gunControll.Get(), nullptr);
    EXPECT_LT(glm::distance(hero->GetTransform().Position(), tank->GetTransform().Position()), 8.f) << "beside the tank";
}

TEST_F(HeavyVehiclesTest, TheHelicopterSpinsUpRisesTwentyMetresLandsAndIsLeft) {
    auto* heli = Vehicle<game::DrivableHelicopter>("Test Helicopter");
    ASSERT_NE(heli, nullptr);
    ASSERT_TRUE(GetIn(*heli));
    auto* flight = dynamic_cast<game::HelicopterController*>(heli->controller.Get());
    ASSERT_NE(flight, nullptr);
    const float ground = heli->GetTransform().Position().y;
    // Space stays down through both waits: first while the rotor spins up, then for the climb.
    Key(SDLK_SPACE, true);
    ASSERT_TRUE(FramesUntil(700, [&] { return flight->avaibleToFly; })) << "the rotor up to speed";
    EXPECT_LT(heli->GetTransform().Position().y - ground, 0.5f) << "no lift before";
    const bool risen = FramesUntil(500, [&] { return heli->GetTransform().Position().y - ground > 20.f; });
    Key(SDLK_SPACE, false);
    ASSERT_TRUE(risen);
    EXPECT_FALSE(heli->IsGrounded());
    Key(SDLK_c, true);
    const bool landed = FramesUntil(1500, [&] { return heli->IsGrounded(); });
    Key(SDLK_c, false);
    ASSERT_TRUE(landed);
    ASSERT_TRUE(GetOut(*heli));
    EXPECT_LE(heli->CurrentBladesRotateSpeed(), 10.f);
    EXPECT_LT(heli->GetTransform().Position().y - ground, 1.f) << "on the ground";
    EXPECT_LT(glm::distance(hero->GetTransform().Position(), heli->GetTransform().Position()), 8.f);
}

TEST_F(HeavyVehiclesTest, TheMechWalksByItsAnimatorTurnsAndIsLeft) {
    auto* mech = Vehicle<game::DrivableMech>("Test Mech");
    ASSERT_NE(mech, nullptr);
    ASSERT_TRUE(GetIn(*mech));
    ASSERT_NE(mech->controller.Get(), nullptr);
    ASSERT_NE(mech->GunController(), nullptr);
    Frames(60);  // standing up
    const glm::vec3 start = mech->GetTransform().Position();
    // The mech walks against its transform's forward axis, hence the minus sign.
    const glm::vec3 facing = -mech->GetTransform().Forward();
    Key(SDLK_w, true);
    // Only progress along the facing counts: 40 m walked 60 degrees off it would score 20.
    const bool walked = FramesUntil(900, [&] { return glm::dot(mech->GetTransform().Position() - start, facing) > 30.f; });
    Key(SDLK_w, false);
    EXPECT_TRUE(walked) << "walked " << glm::distance(mech->GetTransform().Position(), start) << " m";
    // Taken after the walk, so any turning on the way doesn't count towards the quarter turn.
    const glm::vec3 heading = mech->GetTransform().Forward();
    Hold(SDLK_e, 5);
    Frames(80);
    // A dot within 0.15 of zero means a turn of roughly 81 to 99 degrees, to either side.
    EXPECT_NEAR(glm::dot(mech->GetTransform().Forward(), heading), 0.f, 0.15f) << "a quarter turn";
    ASSERT_TRUE(GetOut(*mech));
    EXPECT_LT(glm::distance(hero->GetTransform().Position(), mech->GetTransform().Position()), 8.f);
}

}  // namespace
