// The camera collision pass (target check, then the chosen algorithm) for 1,000 follow cameras
// in a scene of 1,000 static colliders, per algorithm, beside the bare engine casts the pass
// issues for the same cameras (the same rays, lengths, buffers and sorting; without the
// configuration lookups and the collider classes). The "allocations" counter counts heap
// allocations by operator new per pass over the cameras.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/CollisionConfig.h"

#include "AllocationCounter.h"

namespace {

using engine::RaycastHit;
using engine::Vec3;
namespace Physics = engine::Physics;

constexpr int kCameras = 1000;
constexpr float kDistance = 4.f;
// The benchmark's argument is an index into this list, and BareCasts branches on the same numbers,
// so a change of order here must be made there too.
constexpr const char* kAlgorithms[] = {"Simple", "Spherical", "Volumetric"};

// Sorts the nearest hit to the front, where the bare casts read it.
struct ByDistance {
    bool operator()(const RaycastHit& a, const RaycastHit& b) const { return a.distance < b.distance; }
};

// A 40 x 25 grid of 1 x 2 x 1 boxes; each camera's hero stands at a random spot among them,
// its look point 0.4 above the head, looking in a random flat direction.
struct Scene {
    // The world stands before the physics reference because members are built in this order and
    // the reference comes from installing physics into that world.
    engine::World world;
    engine::PhysicsWorld& physics;
    game::CollisionConfig* config = nullptr;
    game::CameraCollision* collision = nullptr;
    std::vector<Vec3> heads, looks, dirs;

    Scene() : physics(engine::PhysicsWorld::Install(world)) {
        engine::Log::SetQuiet(true);
        for (int x = 0; x < 40; ++x)
            for (int z = 0; z < 25; ++z) {
                engine::SceneObject& o = world.CreateObject("Box");
                // The centre is at height 1 and the box is 2 tall, so each stands on the ground
                // from 0 to 2. The grid runs from -60 to 57 in x and from -60 to 55.2 in z, about
                // the square the heads are drawn from.
                o.GetTransform().SetPosition({-60.f + 3.f * float(x), 1.f, -60.f + 4.8f * float(z)});
                o.AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
            }
        engine::SceneObject& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        engine::SceneObject& manager = world.CreateObject("Collision");
        config = manager.AddComponent<game::CollisionConfig>();
        collision = manager.AddComponent<game::CameraCollision>();
        for (int i = 0; i < 30; ++i) world.Frame(1.f / 60.f);  // the configuration settles
        // Brings the physics scene up to date with the boxes' transforms before the first cast is
        // timed.
        physics.SyncTransforms();

        // The fixed seed gives both benchmarks and all three algorithms the same cameras. Each
        // camera draws x, z and then yaw, so a changed order or an extra draw moves all the
        // cameras after it.
        engine::RandomGenerator rng(7);
        for (int i = 0; i < kCameras; ++i) {
            const Vec3 head{rng.Range(-60.f, 60.f), 1.6f, rng.Range(-60.f, 60.f)};
            heads.push_back(head);
            looks.push_back(head + Vec3(0, 0.4f, 0));
            const float yaw = rng.Range(0.f, 360.f);
            dirs.push_back(engine::Quaternion::Euler(10.f, yaw, 0.f) * engine::Vector::Forward);
        }
    }
    // Called before the timed loop, so the cost of changing the selection is not measured.
    void Use(const char* algorithm) { config->SetSelection("Default", "CollisionAlgorithm", std::string_view(algorithm)); }
};

void ProcessCollision(benchmark::State& state) {
    Scene scene;
    scene.Use(kAlgorithms[state.range(0)]);
    state.SetLabel(kAlgorithms[state.range(0)]);
    float sum = 0.f;
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        // Starting again at zero makes the counter show one pass, whatever the number of
        // iterations, so it can be held against the sum of BareCasts.
        sum = 0.f;
        for (size_t i = 0; i < kCameras; ++i) {
            // Both are handed to the call to be filled in, and are set afresh so that no camera
            // sees the result of the one before.
            float target = 1.f, distance = 0.f;
            scene.collision->ProcessCollision(scene.looks[i], scene.heads[i], scene.dirs[i], kDistance, target,
                                              distance);
            sum += target + distance;
        }
        benchmark::DoNotOptimize(sum);
        // The counter is read only at the two ends of a pass and the difference added up; the
        // division by the iterations later gives the mean per pass.
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["sum"] = sum;
    state.counters["allocations"] = double(allocations) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCameras);
}
BENCHMARK(ProcessCollision)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same casts by hand, with the configuration's values read once.
void BareCasts(benchmark::State& state) {
    Scene scene;
    const int algorithm = int(state.range(0));
    state.SetLabel(kAlgorithms[algorithm]);
    const game::CollisionConfig& c = *scene.config;
    const float targetRadius = c.GetFloat("TargetSphereRadius");
    const float tol = c.GetFloat("RaycastTolerance");
    const float sphereRadius = c.GetFloat("SphereCastRadius");
    const float sphereTol = c.GetFloat("SphereCastTolerance");
    const float minDistance = c.GetFloat("MinDistance");
    const engine::Vec2 cone = c.GetVector2("ConeRadius");
    // The rays array has ten places, so the clamp keeps the cone loop inside it whatever the
    // configuration says.
    const int segments = std::clamp(int(c.GetFloat("ConeSegments")), 0, 10);
    std::array<RaycastHit, 10> buffer;
    // These vectors live outside the timed loop so that their storage is used again from camera to
    // camera.
    std::vector<RaycastHit> coneHits, hits;
    std::vector<engine::Collider*> overlaps;
    coneHits.reserve(40);
    std::array<engine::Ray, 10> rays;
    for (engine::Ray& r : rays) r.origin = r.direction = Vec3(0.f);  // as the cone keeps them from creation
    static const Vec3 skew[4] = {engine::Vector::Left, engine::Vector::Forward, engine::Vector::Right,
                                 engine::Vector::Back};

    // Gives the full distance when nothing was hit, otherwise the nearest hit drawn in by the gap.
    auto nearest = [](std::vector<RaycastHit>& hits, float distance, float gap) {
        std::sort(hits.begin(), hits.end(), ByDistance{});
        return hits.empty() ? distance : hits.front().distance - gap;
    };
    float sum = 0.f;
    for (auto _ : state) {
        sum = 0.f;
        for (size_t i = 0; i < kCameras; ++i) {
            const Vec3 head = scene.heads[i], look = scene.looks[i], dir = scene.dirs[i];
            // The look point is 0.4 above the head, so the span is about 0.4 and never zero; the
            // divisions by it below depend on that.
            const float span = engine::Vector::Distance(look, head);
            const engine::Ray up(head, (look - head) / span);
            const int count = Physics::RaycastNonAlloc(up, buffer, targetRadius + span);
            // Only the first count entries belong to this cast; the rest are left from earlier
            // ones and must stay out of the sort.
            std::sort(buffer.begin(), buffer.begin() + count, ByDistance{});
            // Tells how far up from head to look point the way is free. With a span of 0.4, a hit
            // 0.2 beyond the target radius gives 0.2 / 0.4 = 0.5, so the casts below start
            // halfway; no hit gives 1, the look point itself.
            const float ratio = count ? std::clamp((buffer[0].distance - targetRadius) / span, 0.f, 1.f) : 1.f;
            const Vec3 from = head + (look - head) * ratio;
            float result = kDistance;
            if (algorithm == 0) {
                Physics::RaycastAll(engine::Ray(from, -dir), hits, kDistance + tol);
                result = hits.empty() ? kDistance : hits.front().distance - tol;
            } else if (algorithm == 1) {
                // The sphere's centre starts one radius ahead of the start point, so a cast of
                // kDistance plus that radius ends with the centre exactly kDistance behind it.
                const Vec3 p = from + dir * sphereRadius;
                const bool blocked = Physics::OverlapSphere(p, sphereRadius, overlaps, Physics::kDefaultRaycastLayers) > 0;
                // When the sphere already touches something where it would start, a plain ray from
                // one more radius ahead takes the place of the sphere cast.
                if (blocked)
                    Physics::RaycastAll(engine::Ray(p + dir * sphereRadius, -dir), hits,
                                        kDistance - sphereRadius + sphereTol);
                else
                    Physics::SphereCastAll(engine::Ray(p, -dir), sphereRadius, hits, kDistance + sphereRadius);
                result = hits.empty() ? kDistance : hits.front().distance - sphereTol;
            } else {
                // The view is tilted by only 10 degrees, so it is never parallel to up and this
                // cross product is never zero.
                const Vec3 side = engine::Vector::Cross(dir, engine::Vector::Up);
                float length = 0.f;
                for (int k = 0; k < segments; ++k) {
                    // Spreads the segments evenly about the view direction: four of them stand at
                    // 0, 90, 180 and 270 degrees. The cast to float comes before the division,
                    // which would otherwise give 0 for each k.
                    const engine::Quat q = engine::Quaternion::AngleAxis(float(k) / float(segments) * 360.f, dir);
                    const Vec3 start = from + q * (side * cone.x);
                    // Runs from a point on the near ring, of radius cone.x, to the matching point
                    // on the far ring, of radius cone.y, kDistance behind.
                    const Vec3 e = (from - dir * kDistance + q * (side * cone.y)) - start;
                    rays[size_t(k)].origin = start;
                    // The skew table has four entries, so the test also guards its index; rays
                    // from the fifth on keep the zero direction set before the loop.
                    if (k < 4) rays[size_t(k)].direction = engine::Vector::Normalized(engine::Vector::Normalized(e) + skew[k]);
                    // The rings differ only by a turn about the view direction, so each segment
                    // gives the same length and the last one serves for all the casts.
                    length = engine::Vector::Magnitude(e);
                }
                coneHits.clear();
                // Goes over all ten rays and not just the segments in use, so the number of casts
                // does not depend on the configuration.
                for (const engine::Ray& r : rays) {
                    const int n = Physics::RaycastNonAlloc(r, buffer, length + tol);
                    coneHits.insert(coneHits.end(), buffer.begin(), buffer.begin() + n);
                }
                result = nearest(coneHits, kDistance, tol + 0.5f);
            }
            // The clamp lifts a result that the tolerance pushed below the minimum, even a
            // negative one, and caps it at kDistance. Adding the ratio mirrors the target plus
            // distance summed in ProcessCollision.
            sum += ratio + std::clamp(result, minDistance, kDistance);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["sum"] = sum;
    state.SetItemsProcessed(state.iterations() * kCameras);
}
BENCHMARK(BareCasts)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
