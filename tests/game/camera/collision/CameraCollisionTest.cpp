/*
 * Tests how the camera's distance and look point react to obstacles, and how transparent occluders
 * fade. A shared fixture builds a world with physics, a camera, a collision configuration and the
 * collision component; tests place slabs behind the look point, choose an algorithm and read back
 * two results, the look point ratio and the allowed distance. The fading tests mostly skip the ray
 * casts and drive the shared TransparencyManager directly, frame by frame, while watching the
 * alpha of one shared material. The last test joins both halves by letting a collision pass
 * register the occluder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/camera/modes/EmptyCameraMode.h"
#include "game/camera/config/EmptyConfig.h"
#include "game/camera/collision/TransparencyManager.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// The hero's head at (0, 1.6, 0), the look point above it at (0, 2, 0); the camera looks
// along +z and wants to stand 2 back, toward -z. Walls are wide thin slabs across -z.
class CameraCollisionTest : public testing_support::WorldTest {
protected:
    // The base set-up comes first because the world is used right after it. The configuration is
    // added before CameraCollision, which reports a missing one as soon as it is added.
    void SetUp() override {
        WorldTest::SetUp();
        PhysicsWorld::Install(*world);
        SceneObject& cam = world->CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<Camera>();
        SceneObject& manager = world->CreateObject("CameraManager");
        config = manager.AddComponent<CollisionConfig>();
        collision = manager.AddComponent<CameraCollision>();
        Frames(1);
    }

    // A slab whose near face is `at` behind the look point.
    SceneObject& Wall(float at, const std::string& name = "Wall") {
        SceneObject& o = world->CreateObject(name);
        // The slab is 0.1 thick, so its centre lies 0.05 beyond the near face: for 1.5 it spans z
        // = -1.6 to -1.5.
        o.GetTransform().SetPosition({0, 2, -at - 0.05f});
        o.AddComponent<BoxCollider>()->SetSize({20, 20, 0.1f});
        return o;
    }
    void Use(const char* algorithm) {
        config->SetSelection("Default", "CollisionAlgorithm", std::string_view(algorithm));
    }
    struct Result {
        // The target is the share of the way from head to look point that is free, 1 being all of
        // it; the distance is how far back the camera may stand.
        float target, distance;
    };
    Result Process(float distance = 2.f) {
        Result r{};
        collision->ProcessCollision(look, head, {0, 0, 1}, distance, r.target, r.distance);
        return r;
    }

    const Vec3 head{0, 1.6f, 0}, look{0, 2, 0};
    Camera* camera = nullptr;
    CollisionConfig* config = nullptr;
    CameraCollision* collision = nullptr;
};

enum class Obstacle { None, Solid, Trigger, PlayerTag, IgnoredForOtherMode, IgnoredForAllModes };

// One obstacle at one depth, with the distance expected from each of the two algorithms for a
// wanted distance of 2.
struct WallCase {
    const char* name;
    Obstacle kind;
    float at;
    float simple, spherical;
};

class AlgorithmTest : public CameraCollisionTest {
protected:
    void Build(Obstacle kind, float at) {
        // Returns before a wall is made, so the None case leaves nothing to hit and nothing to
        // remove.
        if (kind == Obstacle::None) return;
        SceneObject& wall = Wall(at);
        switch (kind) {
            case Obstacle::Trigger: wall.GetComponent<BoxCollider>()->SetIsTrigger(true); break;
            case Obstacle::PlayerTag: wall.SetTag("Player"); break;
            case Obstacle::IgnoredForOtherMode:
                // Naming a mode limits the marker to that mode. The list left untouched, as in the
                // case for all modes, makes the marker apply whatever mode is current.
                wall.AddComponent<IgnoreCollision>()->NeededCameraMods = {Modes::Type::FPS};
                break;
            case Obstacle::IgnoredForAllModes: wall.AddComponent<IgnoreCollision>(); break;
            default: break;
        }
    }
};

const WallCase kWallCases[] = {
    {"wall at 1.5 keeps the tolerance", Obstacle::Solid, 1.5f, 1.0f, 1.0f},
    {"wall at 0.7 gives MinDistance", Obstacle::Solid, 0.7f, 0.5f, 0.5f},
    {"nothing behind", Obstacle::None, 0.f, 2.f, 2.f},
    {"trigger passed", Obstacle::Trigger, 1.5f, 2.f, 2.f},
    {"Player tag passed", Obstacle::PlayerTag, 1.5f, 2.f, 2.f},
    {"ignore marker for all modes passed", Obstacle::IgnoredForAllModes, 1.5f, 2.f, 2.f},
    {"ignore marker for another mode is solid", Obstacle::IgnoredForOtherMode, 1.5f, 1.0f, 1.0f},
    {"wall beyond the wanted distance", Obstacle::Solid, 3.f, 2.f, 2.f},
};

TEST_F(AlgorithmTest, SimpleAndSphericalStopAtSolidWallsOnly) {
    // The current camera mode is the empty one (kind None), not the FPS mode a marker names.
    SceneObject& cameraRoot = world->CreateObject("GameCamera");
    SceneObject& modeObject = world->CreateObject("Empty");
    modeObject.GetTransform().SetParent(&cameraRoot.GetTransform());
    modeObject.AddComponent<EmptyConfig>();
    auto* mode = modeObject.AddComponent<EmptyCameraMode>();
    SceneObject& managerObject = world->CreateObject("Manager");
    managerObject.GetTransform().SetParent(&cameraRoot.GetTransform());
    CameraManager* manager = managerObject.AddComponent<CameraManager>();
    manager->SetMode(mode, false);
    // The marker cases depend on the current mode, so the test stops here if the manager did not
    // take it.
    ASSERT_EQ(manager->GetCurrentCameraMode(), mode);
    for (const WallCase& c : kWallCases) {
        SCOPED_TRACE(c.name);
        Build(c.kind, c.at);
        Use("Simple");
        Result r = Process();
        // The slabs stand behind the look point, not between it and the head, so the look point
        // keeps its full ratio in every case.
        EXPECT_FLOAT_EQ(r.target, 1.f);
        EXPECT_NEAR(r.distance, c.simple, 1e-3f);
        Use("Spherical");
        EXPECT_NEAR(Process().distance, c.spherical, 1e-3f);
        // Removes this case's slab before the next one; a leftover would still block cases such as
        // "nothing behind". The lookup finds nothing when no wall was built.
        if (SceneObject* w = world->Find("Wall")) world->DestroyImmediate(w);
    }
}

// With a cone of zero radius every ray starts at the look point and the segment is the
// wanted distance; the first rays lean left, forward and right, so a wall at z = -1.5 is met
// at 1.5 * sqrt(2) by the left and right ones, less 0.5 tolerance and 0.5 extra gap.
TEST_F(AlgorithmTest, VolumetricKeepsAnExtraGapBehindItsLeaningRays) {
    config->SetVector2("Default", "ConeRadius", {0, 0});
    Frames(30);  // ranges and vectors reach the current values through the blend
    Use("Volumetric");
    const struct {
        const char* name;
        Obstacle kind;
        float at, expected;
    } cases[] = {
        {"wall at 1.5", Obstacle::Solid, 1.5f, 1.5f * std::sqrt(2.f) - 1.f},
        {"wall at 0.7 gives MinDistance", Obstacle::Solid, 0.7f, 0.5f},
        {"nothing behind", Obstacle::None, 0.f, 2.f},
        {"trigger passed", Obstacle::Trigger, 1.5f, 2.f},
        {"Player tag passed", Obstacle::PlayerTag, 1.5f, 2.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.kind, c.at);
        EXPECT_NEAR(Process().distance, c.expected, 1e-3f);
        if (SceneObject* w = world->Find("Wall")) world->DestroyImmediate(w);
    }
}

// A wall at 1.8 is out of reach of the leaning left and right rays; only the fourth ray,
// leaning straight back, finds it (1.8 less 1.0).
TEST_F(CameraCollisionTest, OutOfRangeSettingsFallBackAndAreLogged) {
    // Capturing starts before the settings change, so the warning about the clamped value is
    // caught.
    LogCapture log;
    Wall(1.8f);
    config->SetVector2("Default", "ConeRadius", {0, 0});
    config->SetSelection("Default", "CollisionAlgorithm", std::string_view("Volumetric"));
    Frames(30);
    // The left and right rays would meet this wall only at 1.8 * sqrt(2) = 2.55, beyond their
    // reach, so the full distance stays.
    EXPECT_FLOAT_EQ(Process().distance, 2.f);  // three rays
    config->SetFloat("Default", "ConeSegments", 25.f);
    Frames(30);
    EXPECT_NEAR(Process().distance, 0.8f, 1e-3f);  // clamped to ten rays
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ConeSegments"));
    config->SetFloat("Default", "ConeSegments", -4.f);
    Frames(30);
    EXPECT_FLOAT_EQ(Process().distance, 2.f);  // no rays: nothing found
}

TEST_F(CameraCollisionTest, DisabledCollisionKeepsTheModesOwnDistance) {
    Wall(1.f);
    // With collision off, the wall 1 behind the look point has no effect: the wanted 3 comes back
    // and the ratio is 1.
    collision->Enable(false);
    Result r = Process(3.f);
    EXPECT_FLOAT_EQ(r.target, 1.f);
    EXPECT_FLOAT_EQ(r.distance, 3.f);
}

TEST_F(CameraCollisionTest, WithoutConfigurationItIsLoggedAndPassesThrough) {
    LogCapture log;
    Wall(1.f);
    SceneObject& bare = world->CreateObject("Bare");
    CameraCollision* alone = bare.AddComponent<CameraCollision>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CollisionConfig"));
    // Both start at zero, so the values checked below must have been written by the call.
    float target = 0, distance = 0;
    alone->ProcessCollision(look, head, {0, 0, 1}, 3.f, target, distance);
    EXPECT_FLOAT_EQ(target, 1.f);
    EXPECT_FLOAT_EQ(distance, 3.f);
    // The clip speed has a fallback value of its own when there is no configuration to read.
    EXPECT_FLOAT_EQ(alone->GetClipSpeed(), 0.05f);
}

class TargetRatioTest : public CameraCollisionTest {};

// The look point 2 above the head; a ceiling between them.
TEST_F(TargetRatioTest, AnObstacleBetweenHeadAndLookPointPullsTheLookPointIn) {
    const Vec3 from{0, 0, 0}, to{0, 2, 0};
    auto ratio = [&] {
        Result r{};
        collision->ProcessCollision(to, from, {0, 0, 1}, 2.f, r.target, r.distance);
        return r.target;
    };
    // The clear path is measured first, so the later drop can only come from the ceiling.
    EXPECT_FLOAT_EQ(ratio(), 1.f);
    SceneObject& ceiling = world->CreateObject("Ceiling");
    // The underside lies at 1.55 - 0.05 = 1.5 above the head; (1.5 - 0.5) / 2 gives the ratio of
    // 0.5.
    ceiling.GetTransform().SetPosition({0, 1.55f, 0});
    ceiling.AddComponent<BoxCollider>()->SetSize({4, 0.1f, 4});
    // Hit at 1.5, less the 0.5 margin, of a 2 unit span: the whole length is cast, not r + 1.
    EXPECT_NEAR(ratio(), 0.5f, 1e-3f);
    Result same{};
    // Head and look point coincide here, so the span has no length to divide by; the ratio must
    // still be 1.
    collision->ProcessCollision(from, from, {0, 0, 1}, 2.f, same.target, same.distance);
    EXPECT_FLOAT_EQ(same.target, 1.f);
}

TEST_F(CameraCollisionTest, NearClipShortensOnlyBelowTwoAndIsSetOnChange) {
    EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.01f);
    // The limit is strict: 1.9 gives 0.07 but exactly 2.0 gives 0.01. The steps cross it back and
    // forth so that each one asks for a change.
    const struct {
        float distance, nearClip;
    } steps[] = {{1.9f, 0.07f}, {2.0f, 0.01f}, {1.2f, 0.07f}, {5.f, 0.01f}};
    for (const auto& s : steps) {
        Process(s.distance);
        EXPECT_FLOAT_EQ(camera->NearClipPlane, s.nearClip) << s.distance;
    }
    camera->NearClipPlane = 0.3f;  // someone else's change stays until the wanted value changes
    // The last step also used 5, so the wanted value is still 0.01 and nothing is written over the
    // 0.3.
    Process(5.f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.3f);
}

// Occluders tagged transparent on a shared material.
class FadingTest : public CameraCollisionTest {
protected:
    // No collider is needed, because these tests report the occluder to the manager themselves.
    // The material is shared, so a fade shows on the pointer the test holds.
    SceneObject& Occluder(const std::string& name, const MaterialPtr& m) {
        SceneObject& o = world->CreateObject(name);
        o.SetTag("CameraTransparent");
        o.AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        return o;
    }
    void Run(TransparencyManager& t, float seconds, SceneObject* occluding = nullptr) {
        for (float s = 0; s < seconds; s += 1.f / 60.f) {
            // Each report renews the hold on the fade and must come before the step of that frame.
            // Without an occluder only time passes, so the hold runs out and the alpha returns.
            if (occluding) t.UpdateObject(*occluding);
            t.Step(1.f / 60.f);
        }
    }
    // A new fixture object is made for each test, so every test starts with an unfaded material.
    MaterialPtr glass = std::make_shared<Material>("Glass");
};

TEST_F(FadingTest, AnOccluderFadesToHalfAndReturnsExactly) {
    glass->SetColor({1, 1, 1, 0.9f});
    SceneObject& a = Occluder("A", glass);
    TransparencyManager& t = TransparencyManager::Instance();
    Run(t, 1.f, &a);
    EXPECT_NEAR(glass->Alpha(), 0.5f, 1e-3f);
    Run(t, 0.05f);
    EXPECT_LT(glass->Alpha(), 0.51f);  // still held within 0.1 s
    Run(t, 3.f);
    // Compared exactly: the fade back must end on the stored alpha, not merely near it, and the
    // finished record must be gone.
    EXPECT_EQ(glass->Alpha(), 0.9f);
    EXPECT_TRUE(t.Empty());
}

TEST_F(FadingTest, TwoOccludersOnOneMaterialReturnToTheAlphaFromBeforeAnyFade) {
    SceneObject& a = Occluder("A", glass);
    SceneObject& b = Occluder("B", glass);
    TransparencyManager& t = TransparencyManager::Instance();
    Run(t, 0.5f, &a);
    t.UpdateObject(b);  // b sees the material already half faded
    // Had b stored the alpha it saw, the material would come to rest half faded once both records
    // ended. It takes the value from before a's fade instead.
    EXPECT_EQ(t.Find(b)->originalAlpha, 1.f);
    Run(t, 3.f);
    EXPECT_EQ(glass->Alpha(), 1.f);
    EXPECT_TRUE(t.Empty());
}

TEST_F(FadingTest, ADestroyedOccluderGivesItsMaterialBackAndQuitRestores) {
    SceneObject& a = Occluder("A", glass);
    TransparencyManager& t = TransparencyManager::Instance();
    Run(t, 0.5f, &a);
    world->DestroyImmediate(&a);
    // One step after the destruction restores the alpha at once, without a gradual return. The
    // pointer to a is dead by now, so only the material and the manager are checked.
    t.Step(1.f / 60.f);
    EXPECT_EQ(glass->Alpha(), 1.f);
    EXPECT_TRUE(t.Empty());

    SceneObject& b = Occluder("B", glass);
    Run(t, 0.5f, &b);
    // Quitting restores the material within the call itself; no further step follows.
    t.OnAppQuit();
    EXPECT_EQ(glass->Alpha(), 1.f);
}

TEST_F(FadingTest, CollisionPassesFadeTransparentOccludersWithoutStopping) {
    SceneObject& wall = Wall(1.f);
    wall.SetTag("CameraTransparent");
    wall.AddComponent<MeshRenderer>()->SetSharedMaterial(glass);
    // The wall has a collider and stands at 1, yet the wanted 2 remains, because the tag lets rays
    // through. The same pass must also have registered the wall for fading.
    EXPECT_FLOAT_EQ(Process().distance, 2.f);
    ASSERT_NE(TransparencyManager::Instance().Find(wall), nullptr);
    // An object with no renderer counts as fully opaque.
    EXPECT_EQ(TransparencyManager::GetAlpha(world->CreateObject("Bare")), 1.f);
}

}  // namespace
