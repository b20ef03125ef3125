/*
 * Turns the enabled canvases into quads on the draw list, on top of which the font adds its text.
 * Component notices keep the list of canvases current; each overlay pass picks the root ones,
 * sorts them, chooses a camera for each and walks its object tree depth first. A nested canvas is
 * drawn by the walk of its root, which is why only roots start one. The clip rectangle travels
 * down the walk by value, so a mask narrows it for its own descendants and not for its siblings.
 */
#include "engine/ui/InterfaceDrawing.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {

// After the drawables' registry, which it joins as an overlay.
ENGINE_REGISTER_SYSTEM(InterfaceDrawing, 46);

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

struct CanvasView {
    const Camera* camera;  // nullptr: world units are screen pixels
    const FontAtlas* font;
    DrawList& out;
};

bool ToScreen(const CanvasView& view, const std::array<Vec3, 4>& world, Vec2 (&screen)[4]) {
    for (int i = 0; i < 4; ++i) {
        if (!view.camera) {
            screen[i] = {world[size_t(i)].x, world[size_t(i)].y};
            continue;
        }
        const Vec3 s = view.camera->WorldToScreenPoint(world[size_t(i)]);
        // One corner at or behind the camera plane rejects the whole element, as its projection
        // could not be used as a quad.
        if (s.z <= 0) return false;
        screen[i] = {s.x, s.y};
    }
    return true;
}
Rect BoxOf(const Vec2 (&c)[4]) {
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

void AddImage(const Image& image, const Vec2 (&corners)[4], const Rect& clip, DrawList& out) {
    Color color = image.GetColor();
    // The group alpha is included here, so an element inside a fully faded group adds no quad.
    color.a = image.DrawnAlpha();
    if (color.a <= 0) return;
    InterfaceQuad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = corners[i];
    const bool horizontal = image.Fill == FillMethod::Horizontal, vertical = image.Fill == FillMethod::Vertical;
    if (image.Type == ImageType::Filled && (horizontal || vertical)) {
        // Shrink from the far edge towards the origin edge (0: left or bottom).
        const float f = image.FillAmount();
        const bool fromStart = image.FillOrigin == 0;
        auto mix = [](Vec2 a, Vec2 b, float t) { return a + (b - a) * t; };
        // Pairs along the fill axis: (0,3) and (1,2) horizontally, (0,1) and (3,2) vertically.
        const int a0 = 0, a1 = horizontal ? 3 : 1, b0 = horizontal ? 1 : 3, b1 = 2;
        // Each pair moves one end towards the other. With x from 0 to 100 and a fill of 0.25, the
        // start origin moves the right edge to 25, and the other origin moves the left edge to 75.
        if (fromStart) {
            q.corners[a1] = mix(corners[a0], corners[a1], f);
            q.corners[b1] = mix(corners[b0], corners[b1], f);
        } else {
            q.corners[a0] = mix(corners[a1], corners[a0], f);
            q.corners[b0] = mix(corners[b1], corners[b0], f);
        }
    }
    q.uv[0] = {0, 1};
    q.uv[1] = {0, 0};
    q.uv[2] = {1, 0};
    q.uv[3] = {1, 1};
    q.color = color;
    q.clip = clip;
    out.interface.push_back(q);
}

void AddElement(const SceneObject& o, const CanvasView& view, Rect clip) {
    // Leaves out the whole subtree; an element that merely lacks a rectangle or a place on screen
    // still has its children visited below.
    if (!o.ActiveInHierarchy()) return;
    auto* rect = o.GetComponent<RectLayout>();
    Vec2 corners[4];
    const bool placed = rect && ToScreen(view, rect->WorldCorners(), corners);
    if (placed) {
        for (const auto& owned : o.Components()) {
            const Component* c = owned.get();
            if (!c->Enabled()) continue;
            if (const auto* image = ComponentAs<Image>(c)) {
                AddImage(*image, corners, clip, view.out);
            } else if (const auto* text = ComponentAs<Text>(c); text && view.font && !text->Content.empty()) {
                Color color = text->GetColor();
                color.a = text->DrawnAlpha();
                // Without a camera world units are pixels, so the font size is scaled from the
                // element's local units to match its corners.
                const float scale = view.camera ? 1.f : rect->WorldPerLocal();
                if (color.a > 0)
                    view.font->Layout(text->Content, text->RichText, float(text->FontSize) * scale, text->Alignment,
                                      BoxOf(corners), color, clip, view.out.interface);
            }
        }
        // Applied after the element's own components, so the mask clips its children but not its
        // own image or text. The box is axis-aligned, so a rotated mask clips to its bounds.
        if (const auto* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) clip = Intersect(clip, BoxOf(corners));
    }
    // Children follow their parent in the list, in sibling order.
    for (const Transform* child : o.GetTransform().Children()) AddElement(child->Owner(), view, clip);
}

}  // namespace

InterfaceDrawing::InterfaceDrawing(World& world) {
    if (DrawRegistry* drawables = DrawRegistry::Of(world)) drawables->AddOverlay(*this);
}

void InterfaceDrawing::ComponentEnabledChanged(Component& c, bool enabled) {
    auto* canvas = ComponentAs<Canvas>(&c);
    if (!canvas) return;
    if (!enabled) return Leave(c);
    // A canvas is listed once however often it is reported enabled; one that is enabled again goes
    // to the end.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

// The list holds plain pointers, so a destroyed canvas has to be taken out before the next pass
// reads it.
void InterfaceDrawing::ComponentDestroyed(Component& c) { Leave(c); }

bool InterfaceDrawing::Hears(const Component& c) const { return ComponentAs<Canvas>(&c) != nullptr; }

void InterfaceDrawing::Leave(const Component& c) {
    // Compares addresses only, without a cast, and does nothing for a component that is not
    // listed.
    std::erase_if(canvases_, [&](const Canvas* canvas) { return canvas == &c; });
}

void InterfaceDrawing::AddOverlay(const FontAtlas* font, DrawList& out) {
    roots_.clear();
    for (Canvas* canvas : canvases_)
        if (canvas->IsRootCanvas()) roots_.push_back(canvas);
    // Stable, so canvases of equal order keep the order in which they were enabled: orders 5, 0, 0
    // draw as the two zeros, then 5.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    const Rect screen{0.f, 0.f, float(out.width), float(out.height)};
    for (Canvas* canvas : roots_) {
        const Camera* camera = nullptr;
        if (canvas->RenderMode == CanvasRenderMode::WorldSpace) {
            camera = canvas->WorldCamera ? canvas->WorldCamera.Get() : Camera::Main();
            // A world canvas has no meaning in pixels, so it is skipped without a camera; a
            // camera-space canvas with none set falls back to pixel units.
            if (!camera) continue;
        } else if (canvas->RenderMode == CanvasRenderMode::ScreenSpaceCamera && canvas->WorldCamera) {
            camera = canvas->WorldCamera.Get();
        }
        AddElement(canvas->Owner(), CanvasView{camera, font, out}, screen);
    }
}

}  // namespace engine
