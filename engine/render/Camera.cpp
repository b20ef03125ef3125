/*
 * Finds usable cameras in the current world, converts points between world, viewport and screen
 * space, and decides whether a box is worth drawing. Matrices and the pixel rectangle are worked
 * out on each call from the fields, the transform and the screen size, so a changed field takes
 * effect at once. Screen conversions pass through viewport space, and culling runs its cheaper
 * tests before the view volume.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera, "Camera");

Camera::~Camera() = default;

namespace {
bool Usable(const Camera* c) { return c && !c->IsDestroyPending() && c->IsActiveAndEnabled(); }

// Divides by w, keeping the sign of w so that points behind the camera come out mirrored.
Vec3 Project(const Mat4& m, const Vec3& p) {
    Vec4 clip = m * Vec4(p, 1.f);
    float w = clip.w;
    // A point level with the camera has a perspective w near 0; this keeps the division finite
    // while preserving the side it lies on.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    return Vec3(clip) / w;
}
}  // namespace

// Remembers the last camera found and returns it while the world is the same and the camera stays
// usable and tagged. Another tagged camera enabled later therefore does not displace it until it
// stops qualifying. A failed search caches no camera, so the next call searches again.
Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    static Ref<Camera> cached;
    static const World* cachedWorld = nullptr;
    if (cachedWorld == world && Usable(cached.Get()) && cached->Owner().CompareTag("MainCamera")) return cached.Get();
    cached.Reset();
    cachedWorld = world;
    for (SceneObject* o : world->FindAllWithTag("MainCamera")) {
        for (Camera* c : o->GetComponents<Camera>()) {
            if (Usable(c)) {
                cached.Reset(c);
                return c;
            }
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (World* world = World::CurrentOrNull())
        for (Camera* c : world->FindObjectsOfType<Camera>())
            if (Usable(c)) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order the world returned them.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    return out;
}

Rect Camera::PixelRect() const {
    const float w = float(Screen::Width()), h = float(Screen::Height());
    const Rect v = ViewportRect;
    // The edges are clamped, not the size: x 0.5 with width 0.8 on a 1000-pixel screen covers
    // pixels 500 to 1000. Taking the larger edge below turns a negative width or height into an
    // empty rectangle.
    const float x0 = std::clamp(v.x, 0.f, 1.f), y0 = std::clamp(v.y, 0.f, 1.f);
    const float x1 = std::clamp(v.x + v.width, 0.f, 1.f), y1 = std::clamp(v.y + v.height, 0.f, 1.f);
    return Rect::MinMax(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

float Camera::Aspect() const {
    // Zero or a negative value means no override, which is how ResetAspect works.
    if (aspect_ > 0) return aspect_;
    const Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

Mat4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    return Matrix::TRS(t.Position(), t.Rotation(), Vector::One);
}

Mat4 Camera::WorldToCameraMatrix() const { return Matrix::Inverse(CameraToWorldMatrix()); }

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (Orthographic) {
        const float h = OrthographicSize, w = OrthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, NearClipPlane, FarClipPlane);
    }
    return glm::perspectiveLH_NO(FieldOfView * Scalar::Deg2Rad, aspect, NearClipPlane, FarClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Mat4 view = WorldToCameraMatrix();
    const Vec3 local = Matrix::MultiplyPoint3x4(view, world);
    const Vec3 ndc = Project(ProjectionMatrix() * view, world);
    // Maps x and y from -1..1 to 0..1. The projected depth is dropped in favour of camera-space z,
    // the distance ViewportToWorldPoint needs to reverse the conversion.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    const Rect r = PixelRect();
    // An empty viewport yields 0 instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    const float nx = v.x * 2.f - 1.f, ny = v.y * 2.f - 1.f;
    Vec3 local;
    if (Orthographic) {
        local = {nx * OrthographicSize * Aspect(), ny * OrthographicSize, v.z};
    } else {
        // Half the view height at that depth: 60 degrees at distance 10 gives about 5.77. A
        // negative depth makes it negative too, which undoes the mirroring of points behind the
        // camera.
        const float halfHeight = std::tan(FieldOfView * 0.5f * Scalar::Deg2Rad) * v.z;
        local = {nx * halfHeight * Aspect(), ny * halfHeight, v.z};
    }
    return Matrix::MultiplyPoint3x4(CameraToWorldMatrix(), local);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec2& v) const {
    const Vec3 onNear = ViewportToWorldPoint({v.x, v.y, NearClipPlane});
    if (Orthographic) return Ray(onNear, GetTransform().Forward());
    // Perspective rays start on the near plane, not at the camera, but point away from the
    // camera's position.
    return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vec2& s) const {
    const Vec3 v = ScreenToViewportPoint({s.x, s.y, 0.f});
    return ViewportPointToRay({v.x, v.y});
}

FrustumPlanes Camera::Planes() const { return PlanesFromMatrix(ProjectionMatrix() * WorldToCameraMatrix()); }

std::array<Vec3, 4> Camera::FrustumCorners(const Rect& viewport, float distance) const {
    const Vec2 corners[4] = {{viewport.xMin(), viewport.yMin()},
                             {viewport.xMin(), viewport.yMax()},
                             {viewport.xMax(), viewport.yMax()},
                             {viewport.xMax(), viewport.yMin()}};
    const Mat4 toLocal = WorldToCameraMatrix();
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i)
        out[size_t(i)] =
            Matrix::MultiplyPoint3x4(toLocal, ViewportToWorldPoint({corners[i].x, corners[i].y, distance}));
    return out;
}

std::array<Vec3, 4> Camera::NearPlaneCorners() const {
    // FrustumCorners answers in camera space, so the corners are taken back to world space below.
    std::array<Vec3, 4> out = FrustumCorners(Rect{0.f, 0.f, 1.f, 1.f}, NearClipPlane);
    const Mat4 toWorld = CameraToWorldMatrix();
    for (Vec3& p : out) p = Matrix::MultiplyPoint3x4(toWorld, p);
    return out;
}

float Camera::CullDistance(int layer) const {
    if (layer < 0 || layer >= Layers::kCount) return FarClipPlane;
    const float d = LayerCullDistances[size_t(layer)];
    // A layer can shorten the view distance but not extend it: 1500 with a far plane of 1000 still
    // gives 1000.
    return d > 0 ? std::min(d, FarClipPlane) : FarClipPlane;
}

bool Camera::IsVisible(const Bounds& box, int layer) const {
    // The range check must come first, since shifting by a negative or too large layer is
    // undefined.
    if (layer < 0 || layer >= Layers::kCount || !(CullingMask & (1u << layer))) return false;
    const float limit = CullDistance(layer);
    // A limit equal to the far plane needs no distance test of its own; the view volume already
    // ends there.
    if (limit < FarClipPlane) {
        float distance;
        if (LayerCullSpherical) {
            distance = std::sqrt(box.SqrDistance(GetTransform().Position()));
        } else {
            // Nearest depth of the box along the view axis.
            const Vec3 f = GetTransform().Forward();
            const float centre = Vector::Dot(box.center - GetTransform().Position(), f);
            // Half the box's length measured along the view axis. With the camera looking along
            // +Z, a box centred 12 ahead with half-depth 1 has its nearest depth at 11, so a limit
            // of 11.5 keeps it although its centre is beyond.
            const float reach =
                std::fabs(f.x) * box.extents.x + std::fabs(f.y) * box.extents.y + std::fabs(f.z) * box.extents.z;
            distance = centre - reach;
        }
        if (distance > limit) return false;
    }
    // Left until last because it rebuilds the planes from the matrices for each box.
    return InFrustum(box);
}

}  // namespace engine
