/*
 * Turns the world's registered drawables into one frame's DrawList. CollectDrawList clears the
 * list, takes the light, then fills one CameraPass per camera in depth order. Renderers that pass
 * the layer and frustum tests go through AddRenderer, which either queues a MeshDraw or appends
 * triangles to the pass's effects; particles then join the same effects. The mesh queues are
 * sorted once they are full, and the overlays append their quads last.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

bool ContainsWord(const std::string& s, std::string_view word) { return s.find(word) != std::string::npos; }

void AddTriangle(std::vector<EffectVertex>& out, const EffectVertex& a, const EffectVertex& b, const EffectVertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Splits along the q[0]-q[2] diagonal, so the corners must run in order around the edge; a crossed
// order would fold the quad over itself.
void AddQuad(std::vector<EffectVertex>& out, const EffectVertex (&q)[4]) {
    AddTriangle(out, q[0], q[1], q[2]);
    AddTriangle(out, q[0], q[2], q[3]);
}

// A strip through `points` facing the camera at `eye`, `width(t)` wide and coloured `color(t)`
// at the fraction t along it.
template <class Point, class Width, class Tint>
void AddRibbon(std::vector<EffectVertex>& out, int count, const Vec3& eye, Point point, Width width, Tint color) {
    // One point has no direction, and the fractions below would divide by count - 1 = 0.
    if (count < 2) return;
    // The unit vector across the strip, perpendicular to both the line and the ray from the eye.
    // An inner point uses both neighbours (of 3 points, point 1 takes point 2 minus point 0),
    // which smooths the bend; the ends clamp to their one segment.
    auto side = [&](int i) {
        const Vec3 p = point(i);
        const Vec3 along = point(std::min(i + 1, count - 1)) - point(std::max(i - 1, 0));
        Vec3 s = Vector::Cross(along, p - eye);
        const float len = Vector::Magnitude(s);
        // Zero where neighbours coincide or the line runs straight at the eye: the strip narrows
        // to nothing there instead of dividing by almost zero.
        return len > 1e-6f ? s / len : Vec3(0.f);
    };
    // A segment's end uses the same side and width as the next one's start, so the quads meet
    // without gaps. Three points give t from 0 to 0.5, then 0.5 to 1.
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

// The casts below trust `kind`, which KindOf settled when the renderer joined. Lines, trails and
// pictures add effects and return; meshes and skinned meshes go on to the MeshDraw at the end.
// Kind Other leaves `mesh` null and adds nothing.
void AddRenderer(const Camera& camera, const DrawnRenderer& drawn, CameraPass& pass) {
    Renderer& r = *drawn.renderer;
    const Transform& t = r.GetTransform();
    const Vec3 eye = camera.GetTransform().Position();
    const Vec3 forward = camera.GetTransform().Forward();
    const MaterialPtr material = r.SharedMaterial();
    const Color tint = material ? material->GetColor() : Color::white;
    MeshPtr mesh;
    if (drawn.kind == RendererKind::Mesh) {
        if (const auto* filter = r.GetComponent<MeshFilter>()) mesh = filter->SharedMesh();
    } else if (drawn.kind == RendererKind::Skinned) {
        mesh = static_cast<SkinnedMeshRenderer&>(r).SharedMesh;
    } else if (drawn.kind == RendererKind::Line) {
        const auto* line = static_cast<const LineRenderer*>(&r);
        const Mat4 toWorld = t.LocalToWorld();
        // A loop asks for one point more than it has, and the modulo takes that one back to the
        // start: with 4 points, index 4 reads point 0. AddRibbon returns before reading a point
        // when the count is below 2, so an empty line never reaches the modulo.
        AddRibbon(
            pass.effects, line->PositionCount() + (line->Loop && line->PositionCount() > 2 ? 1 : 0), eye,
            [&](int i) {
                const Vec3 p = line->Positions[size_t(i) % line->Positions.size()];
                return line->UseWorldSpace ? p : Matrix::MultiplyPoint3x4(toWorld, p);
            },
            [&](float f) { return line->WidthAt(f); },
            [&](float f) { return Lerp(line->StartColor, line->EndColor, f) * tint; });
        return;
    } else if (drawn.kind == RendererKind::Trail) {
        const auto* trail = static_cast<const TrailRenderer*>(&r);
        // Oldest first: the newest point carries the start width and colour.
        AddRibbon(
            pass.effects, trail->PositionCount(), eye, [&](int i) { return trail->GetPosition(i); },
            [&](float f) { return trail->EndWidth + (trail->StartWidth - trail->EndWidth) * f; },
            [&](float f) { return Lerp(trail->EndColor, trail->StartColor, f) * tint; });
        return;
    } else if (drawn.kind == RendererKind::Picture) {
        const auto* picture = static_cast<const PictureRenderer*>(&r);
        if (!picture->Picture || picture->Picture->pixelsPerUnit <= 0) return;
        // Half the size in local units: 200 pixels at 100 pixels per unit are 2 units wide, so
        // half.x is 1.
        const Vec2 half = picture->Picture->size / (2.f * picture->Picture->pixelsPerUnit);
        const Mat4 toWorld = t.LocalToWorld();
        const Color c = picture->Tint * tint;
        auto at = [&](float x, float y) { return EffectVertex{Matrix::MultiplyPoint3x4(toWorld, {x, y, 0.f}), c}; };
        // The corners lie in the object's own XY plane around its origin, so the picture turns and
        // scales with its transform.
        AddQuad(pass.effects, {at(-half.x, -half.y), at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y)});
        return;
    }
    if (!mesh || mesh->TriangleCount() == 0) return;
    MeshDraw draw;
    draw.mesh = std::move(mesh);
    draw.model = t.LocalToWorld();
    draw.color = tint;
    // Depth along the view axis to the centre of the bounds, not straight-line distance; both
    // sorts in CollectDrawList use it.
    draw.distance = Vector::Dot(r.WorldBounds().center - eye, forward);
    (material && DrawsTransparent(*material) ? pass.transparent : pass.opaque).push_back(std::move(draw));
}

// Tests only the layer mask and the count, not the frustum, so a system out of view still adds its
// quads.
void AddParticles(const Camera& camera, const ParticleSystem& system, CameraPass& pass) {
    if (!(camera.CullingMask & (1u << system.Owner().Layer())) || system.ParticleCount() == 0) return;
    const Transform& ct = camera.GetTransform();
    // Squares built on the camera's own axes face it whatever way the system is turned.
    const Vec3 right = ct.Right(), up = ct.Up();
    const bool local = system.SimulationSpace == ParticleSimulationSpace::Local;
    const Mat4 toWorld = system.GetTransform().LocalToWorld();
    for (const Particle& p : system.Particles()) {
        // Only the centre goes through the transform; the object's scale does not change a
        // particle's size.
        const Vec3 centre = local ? Matrix::MultiplyPoint3x4(toWorld, p.position) : p.position;
        const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        AddQuad(pass.effects,
                {{centre - r - u, p.color}, {centre - r + u, p.color}, {centre + r + u, p.color}, {centre + r - u, p.color}});
    }
}

}  // namespace

void DrawList::Clear() {
    // Passes beyond passCount were emptied by an earlier Clear or never filled. Clearing the
    // vectors instead of the passes keeps their memory for the next frame; the other fields are
    // overwritten when a pass is reused.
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
    // One match is enough. The words are case-sensitive and may stand anywhere in the shader's
    // name.
    return material.RenderQueue >= 3000 || ContainsWord(material.Shader(), "Transparent") ||
           ContainsWord(material.Shader(), "Fade") || material.Alpha() < 1.f;
}

void CollectDrawList(World& world, const FontAtlas* font, DrawList& out) {
    out.Clear();
    out.width = Screen::Width();
    out.height = Screen::Height();
    DrawRegistry* drawables = DrawRegistry::Of(world);
    // The caller still gets a cleared list with the right screen size.
    if (!drawables) return;

    // The first directional light to have joined wins. Without one, the defaults restored by Clear
    // stay; the ambient colour is never taken from a light.
    for (const Light* light : drawables->Lights()) {
        if (light->Type != LightType::Directional) continue;
        out.light.direction = light->GetTransform().Forward();
        const float i = light->Intensity;
        out.light.color = {light->Tint.r * i, light->Tint.g * i, light->Tint.b * i, 1.f};
        break;
    }

    // Sorted as a copy, because the registry's own list must stay in joining order; thread_local
    // keeps the buffer between frames.
    thread_local std::vector<Camera*> cameras;
    cameras.assign(drawables->Cameras().begin(), drawables->Cameras().end());
    // Stable, so cameras of equal depth keep their joining order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    const std::vector<DrawnRenderer>& renderers = drawables->Renderers();
    const MaterialPtr& sky = RenderSettings::Of(world).skybox;
    for (const Camera* camera : cameras) {
        // Grows only when no kept pass is left, and before `pass` is bound, since growing may move
        // the passes.
        if (int(out.passes.size()) <= out.passCount) out.passes.emplace_back();
        CameraPass& pass = out.passes[size_t(out.passCount++)];
        pass.view = camera->WorldToCameraMatrix();
        pass.projection = camera->ProjectionMatrix();
        pass.pixels = camera->PixelRect();
        pass.clear = camera->ClearFlags;
        pass.background = camera->ClearFlags == CameraClear::Skybox && sky ? sky->GetColor() : camera->BackgroundColor;
        const FrustumPlanes planes = camera->Planes();
        for (const DrawnRenderer& drawn : renderers) {
            const Renderer& r = *drawn.renderer;
            const int layer = r.Owner().Layer();
            if (!(camera->CullingMask & (1u << layer))) continue;
            const Bounds box = r.WorldBounds();
            if (!BoxInPlanes(planes, box)) continue;
            // The distance test runs only for layers whose cull distance is shorter than the far
            // plane, which the frustum test already covers.
            if (camera->CullDistance(layer) < camera->FarClipPlane && !camera->IsVisible(box, layer)) continue;
            AddRenderer(*camera, drawn, pass);
        }
        for (const ParticleSystem* ps : drawables->Particles()) AddParticles(*camera, *ps, pass);
        // Near surfaces first lets the depth test reject what they hide. Ties may fall in any
        // order.
        std::sort(pass.opaque.begin(), pass.opaque.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
        // Blending needs what lies behind to be drawn first; stable, so equal distances keep the
        // renderers' order.
        std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                         [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
        out.meshCount += pass.opaque.size() + pass.transparent.size();
    }

    for (ScreenOverlay* overlay : drawables->Overlays()) overlay->AddOverlay(font, out);
}

}  // namespace engine
