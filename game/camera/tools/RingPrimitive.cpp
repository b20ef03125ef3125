/*
 * Builds a flat ring as a strip of quads between an inner and an outer ellipse. Create sets up the
 * object and its own material and then calls Generate, which finds the mesh and passes it to
 * GenerateGeometry. Generate can be called again with other sizes, since the mesh is refilled from
 * scratch each time.
 */
#include "game/camera/tools/RingPrimitive.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game::RingPrimitive {

using engine::Vec2;
using engine::Vec3;

engine::SceneObject& Create(float radiusA, float radiusB, float thickness, int32_t segments,
                            const engine::Color& color) {
    engine::SceneObject& obj = engine::World::Current().CreateObject("DebugRing");
    obj.AddComponent<engine::MeshFilter>();
    auto* renderer = obj.AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>("DebugRing", "VertexLit");
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
    Generate(obj, radiusA, radiusB, thickness, segments);
    engine::Transform& t = obj.GetTransform();
    // The geometry is built with its normals up; the half turn points them the other way and
    // leaves the flat ring in its plane.
    t.SetRotation(engine::Quaternion::AngleAxis(180.0f, t.Right()) * t.Rotation());
    return obj;
}

void Generate(engine::SceneObject& obj, float radiusA, float radiusB, float thickness, int32_t segments) {
    auto* filter = obj.GetComponent<engine::MeshFilter>();
    // Adds a missing mesh filter, so this also works on an object that was not made by Create.
    if (!filter) filter = obj.AddComponent<engine::MeshFilter>();
    GenerateGeometry(filter->GetMesh(), radiusA, radiusB, thickness, segments);
}

void GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB, float thickness, int32_t segments) {
    using engine::Scalar::Clamp;
    radiusA = Clamp(radiusA, 0.0f, 100.0f);
    radiusB = Clamp(radiusB, 0.0f, 100.0f);
    thickness = Clamp(thickness, 0.0f, 100.0f);
    // At least three segments are needed to enclose an area, and the lower limit also keeps the
    // divisions by segments valid.
    segments = Clamp(segments, 3, 100);
    const float half = thickness * 0.5f;

    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<int32_t> triangles;
    // Each segment adds an inner and an outer vertex and two triangles: 3 segments give 6 vertices
    // and 18 indices.
    vertices.reserve(size_t(segments) * 2);
    normals.assign(size_t(segments) * 2, engine::Vector::Up);
    uv.reserve(size_t(segments) * 2);
    triangles.reserve(size_t(segments) * 6);
    for (int32_t i = 0; i < segments; ++i) {
        const float angle = 2.0f * engine::Scalar::Pi * float(i) / float(segments);
        const float c = std::cos(angle), s = std::sin(angle);
        // The inner edge stops at the centre when the band is wider than the radius: radius 1 with
        // thickness 4 would give -1 and is held at 0, while the outer edge lies at 3.
        vertices.emplace_back(c * std::fmax(radiusA - half, 0.0f), 0.0f, s * std::fmax(radiusB - half, 0.0f));
        vertices.emplace_back(c * (radiusA + half), 0.0f, s * (radiusB + half));
        const float u = float(i) / float(segments);
        uv.emplace_back(u, 0.0f);
        uv.emplace_back(u, 1.0f);
        const int32_t inner = 2 * i, outer = 2 * i + 1;
        // The last segment joins the first: with 4 segments, i = 3 links vertices 6 and 7 to 0 and
        // 1.
        const int32_t nextInner = 2 * ((i + 1) % segments), nextOuter = nextInner + 1;
        triangles.insert(triangles.end(), {inner, nextInner, outer, outer, nextInner, nextOuter});
    }
    // Emptied first, so that the triangles of a larger ring do not refer to vertices the new one
    // lacks.
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateBounds();
}

}  // namespace game::RingPrimitive
