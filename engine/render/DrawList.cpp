#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// What one walk over the live objects finds; reused from frame to frame.
struct SceneParts {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<ParticleSystem*> particles;
    std::vector<Canvas*> canvases;
    const Light* sun = nullptr;

    void Clear() {
        cameras.clear();
        renderers.clear();
        particles.clear();
        canvases.clear();
        sun = nullptr;
    }
};

void Gather(const SceneObject& o, SceneParts& parts) {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& owned : o.Components()) {
        Component* c = owned.get();
        if (!c->Enabled()) continue;
        if (auto* r = dynamic_cast<Renderer*>(c)) {
            parts.renderers.push_back(r);
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            parts.cameras.push_back(cam);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            parts.particles.push_back(ps);
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (canvas->IsRootCanvas()) parts.canvases.push_back(canvas);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            if (!parts.sun && light->Type == LightType::Directional) parts.sun = light;
        }
    }
    for (const Transform* child : o.GetTransform().Children()) Gather(child->Owner(), parts);
}

SceneParts& Scratch() {
    thread_local SceneParts parts;
    return parts;
}

bool ContainsWord(const std::string& s, std::string_view word) { return s.find(word) != std::string::npos; }

void AddTriangle(std::vector<EffectVertex>& out, const EffectVertex& a, const EffectVertex& b, const EffectVertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void AddQuad(std::vector<EffectVertex>& out, const EffectVertex (&q)[4]) {
    AddTriangle(out, q[0], q[1], q[2]);
    AddTriangle(out, q[0], q[2], q[3]);
}

// A strip through `points` facing the camera at `eye`, `width(t)` wide and coloured `color(t)`
// at the fraction t along it.
template <class Point, class Width, class Tint>
void AddRibbon(std::vector<EffectVertex>& out, int count, const Vec3& eye, Point point, Width width, Tint color) {
    if (count < 2) return;
    auto side = [&](int i) {
        const Vec3 p = point(i);
        const Vec3 along = point(std::min(i + 1, count - 1)) - point(std::max(i - 1, 0));
        Vec3 s = Vector::Cross(along, p - eye);
        const float len = Vector::Magnitude(s);
        return len > 1e-6f ? s / len : Vec3(0.f);
    };
    for (int i = 0; i + 1 < count; ++i) {
        const float t0 = float(i) / float(count - 1), t1 = float(i + 1) / float(count - 1);
        const Vec3 a = point(i), b = point(i + 1);
        const Vec3 sa = side(i) * (width(t0) * 0.5f), sb = side(i + 1) * (width(t1) * 0.5f);
        const Color ca = color(t0), cb = color(t1);
        AddQuad(out, {{a - sa, ca}, {a + sa, ca}, {b + sb, cb}, {b - sb, cb}});
    }
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void AddRenderer(const Camera& camera, Renderer& r, CameraPass& pass) {
    const Transform& t = r.GetTransform();
    const Vec3 eye = camera.GetTransform().Position();
    const Vec3 forward = camera.GetTransform().Forward();
    const MaterialPtr material = r.SharedMaterial();
    const Color tint = material ? material->GetColor() : Color::white;
    MeshPtr mesh;
    if (dynamic_cast<MeshRenderer*>(&r)) {
        if (const auto* filter = r.GetComponent<MeshFilter>()) mesh = filter->SharedMesh();
    } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
        mesh = skinned->SharedMesh;
    } else if (auto* line = dynamic_cast<LineRenderer*>(&r)) {
        const Mat4 toWorld = t.LocalToWorld();
        AddRibbon(
            pass.effects, line->PositionCount() + (line->Loop && line->PositionCount() > 2 ? 1 : 0), eye,
            [&](int i) {
                const Vec3 p = line->Positions[size_t(i) % line->Positions.size()];
                return line->UseWorldSpace ? p : Matrix::MultiplyPoint3x4(toWorld, p);
            },
            [&](float f) { return line->WidthAt(f); },
            [&](float f) { return Lerp(line->StartColor, line->EndColor, f) * tint; });
        return;
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(&r)) {
        // Oldest first: the newest point carries the start width and colour.
        AddRibbon(
            pass.effects, trail->PositionCount(), eye, [&](int i) { return trail->GetPosition(i); },
            [&](float f) { return trail->EndWidth + (trail->StartWidth - trail->EndWidth) * f; },
            [&](float f) { return Lerp(trail->EndColor, trail->StartColor, f) * tint; });
        return;
    } else if (auto* picture = dynamic_cast<PictureRenderer*>(&r)) {
        if (!picture->Picture || picture->Picture->pixelsPerUnit <= 0) return;
        const Vec2 half = picture->Picture->size / (2.f * picture->Picture->pixelsPerUnit);
        const Mat4 toWorld = t.LocalToWorld();
        const Color c = picture->Tint * tint;
        auto at = [&](float x, float y) { return EffectVertex{Matrix::MultiplyPoint3x4(toWorld, {x, y, 0.f}), c}; };
        AddQuad(pass.effects, {at(-half.x, -half.y), at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y)});
        return;
    }
    if (!mesh || mesh->TriangleCount() == 0) return;
    MeshDraw draw;
    draw.mesh = std::move(mesh);
    draw.model = t.LocalToWorld();
    draw.color = tint;
    draw.distance = Vector::Dot(r.WorldBounds().center - eye, forward);
    (material && DrawsTransparent(*material) ? pass.transparent : pass.opaque).push_back(std::move(draw));
}

void AddParticles(const Camera& camera, const ParticleSystem& system, CameraPass& pass) {
    if (!(camera.CullingMask & (1u << system.Owner().Layer())) || system.ParticleCount() == 0) return;
    const Transform& ct = camera.GetTransform();
    const Vec3 right = ct.Right(), up = ct.Up();
    const bool local = system.SimulationSpace == ParticleSimulationSpace::Local;
    const Mat4 toWorld = system.GetTransform().LocalToWorld();
    for (const Particle& p : system.Particles()) {
        const Vec3 centre = local ? Matrix::MultiplyPoint3x4(toWorld, p.position) : p.position;
        const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        AddQuad(pass.effects,
                {{centre - r - u, p.color}, {centre - r + u, p.color}, {centre + r + u, p.color}, {centre + r - u, p.color}});
    }
}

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
    if (!o.ActiveInHierarchy()) return;
    auto* rect = o.GetComponent<RectLayout>();
    Vec2 corners[4];
    const bool placed = rect && ToScreen(view, rect->WorldCorners(), corners);
    if (placed) {
        for (const auto& owned : o.Components()) {
            const Component* c = owned.get();
            if (!c->Enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c)) {
                AddImage(*image, corners, clip, view.out);
            } else if (const auto* text = dynamic_cast<const Text*>(c); text && view.font && !text->Content.empty()) {
                Color color = text->GetColor();
                color.a = text->DrawnAlpha();
                const float scale = view.camera ? 1.f : rect->WorldPerLocal();
                if (color.a > 0)
                    view.font->Layout(text->Content, text->RichText, float(text->FontSize) * scale, text->Alignment,
                                      BoxOf(corners), color, clip, view.out.interface);
            }
        }
        if (const auto* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) clip = Intersect(clip, BoxOf(corners));
    }
    for (const Transform* child : o.GetTransform().Children()) AddElement(child->Owner(), view, clip);
}

}  // namespace

void DrawList::Clear() {
    for (int i = 0; i < passCount; ++i) {
        CameraPass& p = passes[size_t(i)];
        p.opaque.clear();
        p.transparent.clear();
        p.effects.clear();
    }
    passCount = 0;
    interface.clear();
    meshCount = 0;
    light = SceneLight{};
}

bool DrawsTransparent(const Material& material) {
    return material.RenderQueue >= 3000 || ContainsWord(material.Shader(), "Transparent") ||
           ContainsWord(material.Shader(), "Fade") || material.Alpha() < 1.f;
}

void CollectDrawList(World& world, const FontAtlas* font, DrawList& out) {
    out.Clear();
    out.width = Screen::Width();
    out.height = Screen::Height();
    SceneParts& parts = Scratch();
    parts.Clear();
    world.ForEachRoot([&](SceneObject& root) { Gather(root, parts); });

    if (parts.sun) {
        out.light.direction = parts.sun->GetTransform().Forward();
        const float i = parts.sun->Intensity;
        out.light.color = {parts.sun->Tint.r * i, parts.sun->Tint.g * i, parts.sun->Tint.b * i, 1.f};
    }

    std::stable_sort(parts.cameras.begin(), parts.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    for (const Camera* camera : parts.cameras) {
        if (int(out.passes.size()) <= out.passCount) out.passes.emplace_back();
        CameraPass& pass = out.passes[size_t(out.passCount++)];
        pass.view = camera->WorldToCameraMatrix();
        pass.projection = camera->ProjectionMatrix();
        pass.pixels = camera->PixelRect();
        pass.clear = camera->ClearFlags;
        pass.background = camera->BackgroundColor;
        const FrustumPlanes planes = camera->Planes();
        for (Renderer* r : parts.renderers) {
            const int layer = r->Owner().Layer();
            if (!(camera->CullingMask & (1u << layer))) continue;
            const Bounds box = r->WorldBounds();
            if (!BoxInPlanes(planes, box)) continue;
            if (camera->CullDistance(layer) < camera->FarClipPlane && !camera->IsVisible(box, layer)) continue;
            AddRenderer(*camera, *r, pass);
        }
        for (const ParticleSystem* ps : parts.particles) AddParticles(*camera, *ps, pass);
        std::sort(pass.opaque.begin(), pass.opaque.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
        std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                         [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
        out.meshCount += pass.opaque.size() + pass.transparent.size();
    }

    std::stable_sort(parts.canvases.begin(), parts.canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    const Rect screen{0.f, 0.f, float(out.width), float(out.height)};
    for (Canvas* canvas : parts.canvases) {
        const Camera* camera = nullptr;
        if (canvas->RenderMode == CanvasRenderMode::WorldSpace) {
            camera = canvas->WorldCamera ? canvas->WorldCamera.Get() : Camera::Main();
            if (!camera) continue;
        } else if (canvas->RenderMode == CanvasRenderMode::ScreenSpaceCamera && canvas->WorldCamera) {
            camera = canvas->WorldCamera.Get();
        }
        AddElement(canvas->Owner(), CanvasView{camera, font, out}, screen);
    }
}

}  // namespace engine
