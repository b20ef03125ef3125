#pragma once
// The root of an interface tree. Drawn over the screen, a canvas covers the screen exactly:
// its object sits at the screen's centre with world units equal to pixels, scaled by the
// canvas's scale factor (so the rectangle is the screen size over the scale). Drawn for a
// camera, it stands `PlaneDistance` in front of that camera, filling its view. In the world,
// it is placed and sized like any object.
//
// With `ScaleWithScreenSize` the scale factor follows the screen: width over the reference
// width and height over the reference height, blended by `MatchWidthOrHeight` (0 width,
// 1 height) on a logarithmic scale. Otherwise it is `ScaleFactor`.
//
// Canvases register with the world's interface event system when switched on; the event
// system lays them out and routes pointers to them at every frame begin.

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace engine {

class RectLayout;

enum class CanvasRenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
inline constexpr EnumEntry<CanvasRenderMode> kCanvasRenderModeNames[] = {
    {CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
    {CanvasRenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
    {CanvasRenderMode::WorldSpace, "WorldSpace"}};
constexpr std::span<const EnumEntry<CanvasRenderMode>> EnumMembers(CanvasRenderMode) { return kCanvasRenderModeNames; }

class Canvas : public Component {
public:
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int32_t SortingOrder = 0;  // higher is drawn over lower
    Ref<Camera> WorldCamera;
    float PlaneDistance = 100.f;
    bool ScaleWithScreenSize = false;
    float ScaleFactor = 1.f;
    Vec2 ReferenceResolution{800.f, 600.f};
    float MatchWidthOrHeight = 0.f;

    // The scale factor in use.
    float CurrentScaleFactor() const;
    // A canvas with no canvas above it.
    bool IsRootCanvas() const;
    // The camera whose view pointer positions are read through (nullptr over the screen).
    Camera* EventCamera() const;
    // Places the root to match the screen (or the camera) and lays out what changed below it
    // since the last layout (see RectLayout.h); the frame's layout pass.
    void Layout();
    // The same, every element below laid out.
    void LayoutEverything();
    // The canvas of an element: the nearest canvas above it (or on it), or nullptr.
    static Canvas* Of(const Component& element);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RenderMode", &Canvas::RenderMode);
        v.Field("SortingOrder", &Canvas::SortingOrder);
        v.Field("WorldCamera", &Canvas::WorldCamera);
        v.Field("PlaneDistance", &Canvas::PlaneDistance);
        v.Field("ScaleWithScreenSize", &Canvas::ScaleWithScreenSize);
        v.Field("ScaleFactor", &Canvas::ScaleFactor);
        v.Field("ReferenceResolution", &Canvas::ReferenceResolution);
        v.Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
    }

private:
    void PlaceRoot(RectLayout& root);
    void LayoutTree(bool everything);
};

}  // namespace engine
