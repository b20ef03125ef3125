/*
 * Fits a root canvas to the screen or a camera's view, then lays out the tree below it. Layout and
 * LayoutEverything share LayoutTree, which places the root's rectangle first because the elements
 * below are measured from it, and which does nothing for a canvas nested in another. OnCreate
 * makes sure there is a rectangle, and OnEnable registers with the event system and lays out the
 * whole tree at once.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/InterfaceEvents.h"
#include "engine/ui/RectLayout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas, "UI.Canvas");

Canvas* Canvas::Of(const Component& element) { return element.GetComponentInParent<Canvas>(); }

bool Canvas::IsRootCanvas() const {
    const Transform* p = GetTransform().Parent();
    // The search starts at the parent, since GetComponentInParent also looks at the object it is
    // called on and would find this canvas.
    return !p || !p->Owner().GetComponentInParent<Canvas>();
}

float Canvas::CurrentScaleFactor() const {
    if (!ScaleWithScreenSize) return ScaleFactor > 0 ? ScaleFactor : 1.f;
    const float w = float(Screen::Width()), h = float(Screen::Height());
    // The logarithms below need positive ratios, so an unset reference or an empty screen gives a
    // scale of 1.
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.f;
    const float logW = std::log2(w / ReferenceResolution.x), logH = std::log2(h / ReferenceResolution.y);
    // At twice the reference width and half its height the logarithms are 1 and -1, so a match of
    // 0.5 gives a scale of 1, where a plain average of 2 and 0.5 would give 1.25.
    return std::exp2(Scalar::Lerp(logW, logH, MatchWidthOrHeight));
}

// The outermost canvas decides: a nested canvas's own mode and camera are ignored.
Camera* Canvas::EventCamera() const {
    const Canvas* root = this;
    while (!root->IsRootCanvas()) root = root->GetTransform().Parent()->Owner().GetComponentInParent<Canvas>();
    switch (root->RenderMode) {
        case CanvasRenderMode::ScreenSpaceOverlay:
            return nullptr;
        case CanvasRenderMode::ScreenSpaceCamera:
            return root->WorldCamera.Get();
        case CanvasRenderMode::WorldSpace:
            return root->WorldCamera ? root->WorldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

void Canvas::PlaceRoot(RectLayout& root) {
    // A camera canvas with no camera set is placed like an overlay, which also keeps the
    // dereference of WorldCamera below valid.
    const bool overScreen = RenderMode == CanvasRenderMode::ScreenSpaceOverlay ||
                            (RenderMode == CanvasRenderMode::ScreenSpaceCamera && !WorldCamera);
    root.SetDrivenByCanvas(RenderMode != CanvasRenderMode::WorldSpace);
    if (RenderMode == CanvasRenderMode::WorldSpace) return;
    const float w = float(Screen::Width()), h = float(Screen::Height());
    const float scale = CurrentScaleFactor();
    Transform& t = GetTransform();
    // Set only what changed: a move marks the whole tree below as changed.
    if (root.AnchorMin() != Vec2(0.f) || root.AnchorMax() != Vec2(0.f)) root.SetAnchors(Vec2(0.f), Vec2(0.f));
    if (root.Pivot() != Vec2(0.5f)) root.SetPivot(Vec2(0.5f));
    // A 1920 by 1080 screen at scale 2 gives a rectangle of 960 by 540, which the local scale of 2
    // brings back to pixels.
    const Vec2 size{w / scale, h / scale};
    if (root.SizeDelta() != size) root.SetSizeDelta(size);
    Vec3 position, localScale;
    Quat rotation = Quaternion::Identity;
    if (overScreen) {
        position = {w * 0.5f, h * 0.5f, 0.f};
        localScale = Vec3(scale);
    } else {
        const Camera& cam = *WorldCamera;
        const Transform& ct = cam.GetTransform();
        // Height of the view in world units; in perspective it grows with the distance, so a 90
        // degree field of view at distance 100 sees 200 units.
        const float viewHeight = cam.Orthographic
                                     ? 2.f * cam.OrthographicSize
                                     : 2.f * PlaneDistance * std::tan(cam.FieldOfView * 0.5f * Scalar::Deg2Rad);
        position = ct.Position() + ct.Forward() * PlaneDistance;
        rotation = ct.Rotation();
        // World units per canvas unit: a view 10 high over a rectangle 540 high gives 10 / 540.
        localScale = Vec3(viewHeight / (h / scale));
    }
    if (t.Position() != position || t.Rotation() != rotation) t.SetPositionAndRotation(position, rotation);
    if (t.LocalScale() != localScale) t.SetLocalScale(localScale);
    root.Sync();
}

void Canvas::Layout() { LayoutTree(false); }

void Canvas::LayoutEverything() { LayoutTree(true); }

void Canvas::LayoutTree(bool everything) {
    if (!IsRootCanvas()) return;
    RectLayout* root = GetComponent<RectLayout>();
    if (root) PlaceRoot(*root);
    const RectLayout* above = root ? root->ParentRect() : nullptr;
    RectLayout::LayoutTree(Owner(), above, above ? above->GetRect() : Rect{}, everything);
}

void Canvas::OnCreate() {
    if (!GetComponent<RectLayout>()) Owner().AddComponent<RectLayout>();
}

void Canvas::OnEnable() {
    InterfaceEvents::Of(Owner().GetWorld()).AddCanvas(*this);
    LayoutEverything();
}

void Canvas::OnDisable() {
    // Unlike enabling, this copes with a world that has no event system.
    if (auto* es = Owner().GetWorld().GetSystem<InterfaceEvents>()) es->RemoveCanvas(*this);
}

}  // namespace engine
