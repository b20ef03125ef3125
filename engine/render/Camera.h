#pragma once
// The rendering camera: its pose is its object's transform (looking along +Z with +Y up; the
// transform's scale is ignored). Screen points are pixels from the bottom-left corner of the
// screen; viewport points run 0..1 over the camera's viewport rectangle. A point's third
// coordinate is its distance in front of the camera along its forward axis: negative for a
// point behind it, whose x and y then come out mirrored through the view centre.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Layers.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/Frustum.h"

namespace engine {

enum class CameraClear : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
inline constexpr EnumEntry<CameraClear> kCameraClearNames[] = {{CameraClear::Skybox, "Skybox"},
                                                               {CameraClear::SolidColor, "SolidColor"},
                                                               {CameraClear::Depth, "Depth"},
                                                               {CameraClear::Nothing, "Nothing"}};
constexpr std::span<const EnumEntry<CameraClear>> EnumMembers(CameraClear) { return kCameraClearNames; }

class Camera : public Component {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~Camera() override;
    float FieldOfView = 60.f;  // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.f;
    bool Orthographic = false;
    float OrthographicSize = 5.f;  // half the view height, world units
    float Depth = 0.f;             // cameras draw in increasing depth
    uint32_t CullingMask = Layers::kAll;
    CameraClear ClearFlags = CameraClear::Skybox;
    Color BackgroundColor{0.19f, 0.3f, 0.47f, 0.f};
    Rect ViewportRect{0.f, 0.f, 1.f, 1.f};  // normalised to the screen
    // Per layer: objects farther than this are culled; 0 uses the far clip plane.
    std::array<float, Layers::kCount> LayerCullDistances{};
    // Cull by straight distance from the camera instead of distance along its forward axis.
    bool LayerCullSpherical = false;

    // --- the camera named "main": the first enabled camera on an active object tagged
    // "MainCamera", or nullptr.
    static Camera* Main();
    // Every enabled camera on an active object, in increasing depth.
    static std::vector<Camera*> AllCameras();

    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    // Width over height of the viewport, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.f; }

    Mat4 WorldToCameraMatrix() const;
    Mat4 CameraToWorldMatrix() const;
    // Clip depth -1 at the near plane, 1 at the far plane.
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // z is the distance in front of the camera.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point (parallel to the view axis when orthographic).
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    FrustumPlanes Planes() const;
    bool InFrustum(const Bounds& box) const { return BoxInPlanes(Planes(), box); }
    // Corners of the viewport part `viewport` at `distance` in front of the camera, in camera
    // space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> FrustumCorners(const Rect& viewport, float distance) const;
    // The near-plane corners in world space, in the same order.
    std::array<Vec3, 4> NearPlaneCorners() const;

    float CullDistance(int layer) const;
    // In the culling mask, within the layer's cull distance and in the view volume.
    bool IsVisible(const Bounds& box, int layer) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FieldOfView", &Camera::FieldOfView);
        v.Field("NearClipPlane", &Camera::NearClipPlane);
        v.Field("FarClipPlane", &Camera::FarClipPlane);
        v.Field("Orthographic", &Camera::Orthographic);
        v.Field("OrthographicSize", &Camera::OrthographicSize);
        v.Field("Depth", &Camera::Depth);
        v.Field("CullingMask", &Camera::CullingMask);
        v.Field("ClearFlags", &Camera::ClearFlags);
        v.Field("BackgroundColor", &Camera::BackgroundColor);
        v.Field("ViewportRect", &Camera::ViewportRect);
        v.Field("LayerCullDistances", &Camera::LayerCullDistances);
        v.Field("LayerCullSpherical", &Camera::LayerCullSpherical);
    }

private:
    float aspect_ = 0.f;
};

}  // namespace engine
