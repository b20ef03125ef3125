/*
 * Checks a camera's projections, rays, frustum and culling against values worked out by hand. Two
 * helpers build the cameras used: a perspective one whose view is as wide as it is deep, and an
 * orthographic one looking down on a map. Both write the screen size to the global device record,
 * which the camera's results depend on, so the fixture saves that record and puts it back. The
 * last test covers how the main camera is picked from those in the world.
 */
#include <gtest/gtest.h>

#include "engine/math/MathExpect.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

using namespace engine;
using engine::test::VecNear;

namespace {

class CameraTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Saved before a test changes the screen size; TearDown restores it before the world goes.
        saved = Device();
    }
    void TearDown() override {
        Device() = saved;
        WorldTest::TearDown();
    }
    // At the origin looking along +Z: 90 degrees of view on a square 1000-pixel screen, so a
    // point at depth d spans x and y from -d to d.
    Camera& Perspective() {
        Device().screenWidth = 1000;
        Device().screenHeight = 1000;
        auto* c = world->CreateObject("Camera").AddComponent<Camera>();
        // Half of 90 degrees has a tangent of 1, so the view's half-width equals the depth.
        c->FieldOfView = 90.f;
        c->NearClipPlane = 1.f;
        c->FarClipPlane = 100.f;
        return *c;
    }
    // 100 units above the ground looking straight down, north (+Z) at the top of a 2000 x 1000
    // screen, showing 200 x 100 units.
    Camera& MapCamera() {
        Device().screenWidth = 2000;
        Device().screenHeight = 1000;
        SceneObject& o = world->CreateObject("Map camera");
        o.GetTransform().SetPosition({0, 100, 0});
        // A pitch of 90 degrees turns the forward axis from +Z to straight down and the up axis to
        // +Z.
        o.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
        auto* c = o.AddComponent<Camera>();
        c->Orthographic = true;
        // This is half the visible height: 2 * 50 = 100 units high, and the 2:1 screen makes that
        // 200 wide.
        c->OrthographicSize = 50.f;
        c->NearClipPlane = 1.f;
        c->FarClipPlane = 500.f;
        return *c;
    }
    DeviceInfo saved;
};

TEST_F(CameraTest, PerspectiveWorldToScreenAndBack) {
    Camera& c = Perspective();
    struct Case {
        Vec3 world, screen;
    };
    // At depth 10 the view reaches 10 to each side, so x = 5 lies halfway from the centre to the
    // edge: 500 + 0.5 * 500 = 750. For {2, 4, 40} the shares are 0.05 and 0.1, giving 525 and 550.
    // Screen y grows upwards and z carries the depth in world units.
    const Case cases[] = {
        {{0, 0, 10}, {500, 500, 10}},     {{5, 0, 10}, {750, 500, 10}}, {{0, -10, 10}, {500, 0, 10}},
        {{10, 10, 10}, {1000, 1000, 10}}, {{2, 4, 40}, {525, 550, 40}},
    };
    for (const Case& k : cases) {
        EXPECT_TRUE(VecNear(c.WorldToScreenPoint(k.world), k.screen, 1e-2f)) << test::Text(k.world);
        EXPECT_TRUE(VecNear(c.ScreenToWorldPoint(k.screen), k.world, 1e-3f)) << test::Text(k.screen);
    }
    EXPECT_TRUE(VecNear(c.WorldToViewportPoint({5, 0, 10}), {0.75f, 0.5f, 10}));
}

TEST_F(CameraTest, PointsBehindThePerspectiveCameraComeOutMirroredWithNegativeDepth) {
    Camera& c = Perspective();
    // Dividing by the negative depth flips both axes: 5 / -10 = -0.5 gives 0.5 - 0.25 = 0.25, and
    // 2 / -10 = -0.2 gives 0.5 - 0.1 = 0.4.
    const Vec3 v = c.WorldToViewportPoint({5, 2, -10});
    EXPECT_TRUE(VecNear(v, {0.25f, 0.4f, -10}));
}

TEST_F(CameraTest, PerspectiveRaysStartOnTheNearPlaneAndFanOut) {
    Camera& c = Perspective();
    Ray centre = c.ScreenPointToRay({500, 500});
    EXPECT_TRUE(VecNear(centre.origin, {0, 0, 1}));
    EXPECT_TRUE(VecNear(centre.direction, {0, 0, 1}));
    // The near plane lies at depth 1, where the view's top-right corner is at (1, 1), so this ray
    // does not start at the camera itself.
    Ray corner = c.ScreenPointToRay({1000, 1000});
    EXPECT_TRUE(VecNear(corner.origin, {1, 1, 1}));
    EXPECT_TRUE(VecNear(corner.direction, Vector::Normalized(Vec3(1, 1, 1))));
    // The ray through a point's screen position passes through the point.
    const Vec3 p{3, -7, 25};
    const Vec3 s = c.WorldToScreenPoint(p);
    Ray r = c.ScreenPointToRay({s.x, s.y});
    EXPECT_TRUE(VecNear(r.GetPoint(Vector::Distance(r.origin, p)), p, 1e-3f));
}

TEST_F(CameraTest, TurnedCameraFollowsItsTransform) {
    Camera& c = Perspective();
    c.GetTransform().SetPosition({10, 0, 0});
    c.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +X
    // The camera stands at x = 10, so the point is 20 units straight ahead and lands in the middle
    // of the screen.
    EXPECT_TRUE(VecNear(c.WorldToScreenPoint({30, 0, 0}), {500, 500, 20}, 1e-2f));
    EXPECT_TRUE(VecNear(c.ScreenPointToRay({500, 500}).direction, {1, 0, 0}));
    // Scale on the camera's object changes nothing.
    c.GetTransform().SetLocalScale({3, 3, 3});
    EXPECT_TRUE(VecNear(c.WorldToScreenPoint({30, 0, 0}), {500, 500, 20}, 1e-2f));
}

TEST_F(CameraTest, PerspectiveFrustumTests) {
    Camera& c = Perspective();
    struct Case {
        Vec3 centre;
        float half;
        bool inside;
    };
    // Each box is a cube given by centre and half size, and touching the view is enough. The one
    // at x = 10.4 starts at 9.9, just inside the right plane at depth 10, while the one at y = -13
    // comes no nearer than -12.
    const Case cases[] = {
        {{0, 0, 50}, 0.5f, true},     {{0, 0, 150}, 0.5f, false},  // beyond the far plane
        {{0, 0, -5}, 0.5f, false},                                 // behind
        {{0, 0, 0.2f}, 0.1f, false},                               // before the near plane
        {{20, 0, 10}, 0.5f, false},                                // right of the view (x reaches 10 at depth 10)
        {{10.4f, 0, 10}, 0.5f, true},                              // crossing the right plane
        {{0, -13, 10}, 1.f, false},                                // below the view
        {{0, 0, 99.8f}, 0.5f, true},                               // crossing the far plane
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.InFrustum(Bounds{k.centre, Vec3(k.half)}), k.inside) << test::Text(k.centre);
    // The normals face inwards, and a point on a plane satisfies normal · point + distance = 0.
    // That gives 1 - 1 for the near plane at z = 1 and -100 + 100 for the far plane at z = 100.
    const FrustumPlanes planes = c.Planes();
    EXPECT_TRUE(VecNear(planes[4].normal, {0, 0, 1}));  // near, facing in
    EXPECT_NEAR(planes[4].distance, -1.f, 1e-4f);
    EXPECT_TRUE(VecNear(planes[5].normal, {0, 0, -1}));
    EXPECT_NEAR(planes[5].distance, 100.f, 1e-2f);
}

TEST_F(CameraTest, NearPlaneCorners) {
    Camera& c = Perspective();
    // The corners run bottom left, top left, top right, bottom right; the tests rely on that
    // order.
    const auto corners = c.NearPlaneCorners();
    EXPECT_TRUE(VecNear(corners[0], {-1, -1, 1}));
    EXPECT_TRUE(VecNear(corners[1], {-1, 1, 1}));
    EXPECT_TRUE(VecNear(corners[2], {1, 1, 1}));
    EXPECT_TRUE(VecNear(corners[3], {1, -1, 1}));
    // The rectangle is in viewport units. At depth 10 the full view spans -10 to 10, so its
    // top-right quarter runs from 0 to 10 on both axes.
    const auto far = c.FrustumCorners(Rect{0.5f, 0.5f, 0.5f, 0.5f}, 10.f);  // the top-right quarter
    EXPECT_TRUE(VecNear(far[0], {0, 0, 10}));
    EXPECT_TRUE(VecNear(far[2], {10, 10, 10}));
}

TEST_F(CameraTest, OrthographicMapCameraProjectsTheGround) {
    Camera& c = MapCamera();
    EXPECT_FLOAT_EQ(c.Aspect(), 2.f);
    // 20 of 200 units to the right gives 0.5 + 0.1 = 0.6, and 30 of 100 units north gives 0.5 +
    // 0.3 = 0.8. The depth is the camera's height above the ground.
    EXPECT_TRUE(VecNear(c.WorldToViewportPoint({20, 0, 30}), {0.6f, 0.8f, 100}));
    EXPECT_TRUE(VecNear(c.WorldToScreenPoint({-100, 0, -50}), {0, 0, 100}, 1e-3f));
    EXPECT_TRUE(VecNear(c.ScreenToWorldPoint({1000, 500, 100}), {0, 0, 0}, 1e-3f));
    // Rays run straight down from the near plane wherever they start.
    for (Vec2 s : {Vec2(1000, 500), Vec2(0, 1000), Vec2(1500, 250)}) {
        Ray r = c.ScreenPointToRay(s);
        EXPECT_TRUE(VecNear(r.direction, {0, -1, 0}));
        EXPECT_NEAR(r.origin.y, 99.f, 1e-4f);
    }
    // Pixel 1500 of 2000 is a quarter of the 200-unit width right of centre, so x = 50; pixel 250
    // of 1000 gives z = -25. The near plane lies 1 below the camera, at y = 99.
    EXPECT_TRUE(VecNear(c.ScreenPointToRay({1500, 250}).origin, {50, 99, -25}, 1e-3f));
}

TEST_F(CameraTest, OrthographicFrustumIsABox) {
    Camera& c = MapCamera();
    struct Case {
        Vec3 centre;
        bool inside;
    };
    // Each cube reaches 1 unit from its centre. The one at x = 102 starts at 101, past the edge at
    // 100, while the one at y = 99.5 crosses the near plane at 99 and still counts as inside.
    const Case cases[] = {
        {{99, 0, 0}, true},    {{102, 0, 0}, false},  {{0, 0, 50.5f}, true},
        {{0, 0, -52}, false},  {{0, 99.5f, 0}, true}, {{0, 101, 0}, false},  // above the camera
        {{0, -402, 0}, false},                                               // below the far plane (y = -400)
    };
    for (const Case& k : cases) EXPECT_EQ(c.InFrustum(Bounds{k.centre, Vec3(1.f)}), k.inside) << test::Text(k.centre);
}

TEST_F(CameraTest, LayerCullDistancesAndMask) {
    Camera& c = Perspective();
    // Layer 8 gets a shorter limit than the far plane; layers 0 and 3, without one, keep the far
    // plane's 100.
    c.LayerCullDistances[8] = 20.f;
    // The box's nearest point is (11.5, 0, 16.5): 16.5 deep, but sqrt(132.25 + 272.25), about
    // 20.1, from the camera. It therefore falls on different sides of the limit of 20 in the two
    // modes.
    const Bounds near{{12, 0, 17}, Vec3(0.5f)};
    const Bounds far{{0, 0, 30}, Vec3(0.5f)};
    EXPECT_TRUE(c.IsVisible(far, 0));
    EXPECT_FALSE(c.IsVisible(far, 8));
    EXPECT_TRUE(c.IsVisible(near, 8));  // 16.5 ahead along the view axis
    c.LayerCullSpherical = true;
    EXPECT_FALSE(c.IsVisible(near, 8));  // but 20.1 away in a straight line
    EXPECT_FLOAT_EQ(c.CullDistance(8), 20.f);
    EXPECT_FLOAT_EQ(c.CullDistance(3), 100.f);
    // Clears the bit of layer 0 alone, which hides a box that was visible above.
    c.CullingMask = ~(1u << 0);
    EXPECT_FALSE(c.IsVisible(far, 0));
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    Camera& map = MapCamera();
    // A camera without the tag is never picked, even when it is the only one.
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject& o = world->CreateObject("Main");
    o.SetTag("MainCamera");
    auto* main = o.AddComponent<Camera>();
    main->Depth = -1;
    EXPECT_EQ(Camera::Main(), main);
    // Created second but listed first, because its Depth of -1 sorts it ahead of the map camera.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{main, &map}));
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabled again before its object is switched off, so that each of the two ways to drop out is
    // tested alone.
    main->SetEnabled(true);
    o.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&map}));
}

}  // namespace
