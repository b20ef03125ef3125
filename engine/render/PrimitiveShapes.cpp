/*
 * Builds the built-in shapes from vertex and triangle lists and hands them out as shared meshes.
 * Each shape function fills a Builder, either directly or through Revolve and Disc, which work
 * round the Y axis, and ends with Finish. Callers need not care which way their corners wind,
 * because Triangle settles it from the normals. Meshes are built on first request and kept in
 * function-local statics, so a change to one shows wherever that shape is used.
 */
#include "engine/render/PrimitiveShapes.h"

#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Collects one mesh: v, n and uv run in parallel, one entry per vertex, and t holds three indices
// per triangle.
struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<int32_t> t;

    int32_t Vertex(const Vec3& p, const Vec3& normal, const Vec2& coord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(coord);
        return int32_t(v.size() - 1);
    }
    // Adds a triangle turned so that it faces along its vertices' normals.
    void Triangle(int32_t a, int32_t b, int32_t c) {
        // The cross product gives the side this corner order faces, the summed normals the side
        // wanted. A negative dot product means they oppose, and swapping two corners reverses the
        // winding.
        const Vec3 face = Vector::Cross(v[size_t(b)] - v[size_t(a)], v[size_t(c)] - v[size_t(a)]);
        const Vec3 out = n[size_t(a)] + n[size_t(b)] + n[size_t(c)];
        if (Vector::Dot(face, out) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // The corners must go round the perimeter in order, since the quad is split along its a-c
    // diagonal.
    void Quad(int32_t a, int32_t b, int32_t c, int32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Gives the lists away to the mesh, so it is called once, after the last triangle. The bounds
    // come last because they depend on the vertices.
    MeshPtr Finish(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUV(std::move(uv));
        m->SetTriangles(std::move(t));
        m->RecalculateBounds();
        return m;
    }
};

// Each face has four vertices of its own, 24 in all, because a corner shared between faces could
// hold only one normal.
MeshPtr MakeCube() {
    Builder b;
    const Vec3 axes[3] = {Vector::Right, Vector::Up, Vector::Forward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            const Vec3 normal = axes[axis] * sign;
            // The next two axes in the cycle span the face: for axis 1 (Up) they are Forward and
            // Right.
            const Vec3 u = axes[(axis + 1) % 3], w = axes[(axis + 2) % 3];
            const Vec3 c = normal * 0.5f;
            const int32_t i0 = b.Vertex(c - u * 0.5f - w * 0.5f, normal, {0, 0});
            const int32_t i1 = b.Vertex(c + u * 0.5f - w * 0.5f, normal, {1, 0});
            const int32_t i2 = b.Vertex(c + u * 0.5f + w * 0.5f, normal, {1, 1});
            const int32_t i3 = b.Vertex(c - u * 0.5f + w * 0.5f, normal, {0, 1});
            b.Quad(i0, i1, i2, i3);
        }
    }
    return b.Finish("Cube");
}

// Each face an 8 by 8 grid, its vertices its own (so the faces keep flat normals).
MeshPtr MakeGridCube() {
    constexpr int kCells = 8;
    Builder b;
    const Vec3 axes[3] = {Vector::Right, Vector::Up, Vector::Forward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            const Vec3 normal = axes[axis] * sign;
            const Vec3 u = axes[(axis + 1) % 3], w = axes[(axis + 2) % 3];
            // Indices count from the start of the whole mesh, so each face offsets its own by the
            // vertices already there, 81 per earlier face.
            const int32_t first = int32_t(b.v.size());
            for (int j = 0; j <= kCells; ++j)
                for (int i = 0; i <= kCells; ++i) {
                    const float s = float(i) / kCells, r = float(j) / kCells;
                    b.Vertex(normal * 0.5f + u * (s - 0.5f) + w * (r - 0.5f), normal, {s, r});
                }
            for (int j = 0; j < kCells; ++j)
                for (int i = 0; i < kCells; ++i) {
                    // Rows are 9 vertices apart, one more than the cells. The cell at i = 2, j = 1
                    // starts at first + 11 and uses offsets 11, 12, 21 and 20.
                    const int32_t a = first + j * (kCells + 1) + i;
                    b.Quad(a, a + 1, a + kCells + 2, a + kCells + 1);
                }
        }
    }
    return b.Finish("GridCube");
}

MeshPtr MakePlane() {
    Builder b;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            b.Vertex({float(x) - 5.f, 0.f, float(z) - 5.f}, Vector::Up, {float(x) / kCells, float(z) / kCells});
    // Neighbouring cells share vertices here, as the whole plane has one normal: 121 vertices
    // serve 100 cells.
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            const int32_t i = z * (kCells + 1) + x;
            b.Quad(i, i + 1, i + kCells + 2, i + kCells + 1);
        }
    }
    return b.Finish("Plane");
}

MeshPtr MakeQuad() {
    Builder b;
    const Vec3 n = Vector::Back;
    const int32_t i0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    const int32_t i1 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    const int32_t i2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    const int32_t i3 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(i0, i1, i2, i3);
    return b.Finish("Quad");
}

// A surface of revolution about Y from a profile of (radius, height) points with their
// (radial, vertical) normals, from bottom to top.
struct ProfilePoint {
    float radius, height, normalRadial, normalUp;
};

// Makes a row of vertices for each profile point, then joins neighbouring rows. The profile needs
// at least two points, because the second texture coordinate divides by rows - 1; that coordinate
// follows the row number, not the height.
void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const int32_t first = int32_t(b.v.size());
    const int rows = int(profile.size());
    for (int r = 0; r < rows; ++r) {
        // One column more than the segments: the last repeats the first's position but has texture
        // coordinate 1 instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * Scalar::Pi * float(s) / float(segments);
            const float c = std::cos(a), si = std::sin(a);
            const ProfilePoint& p = profile[size_t(r)];
            b.Vertex({p.radius * c, p.height, p.radius * si},
                     Vector::Normalized(Vec3(p.normalRadial * c, p.normalUp, p.normalRadial * si)),
                     {float(s) / float(segments), float(r) / float(rows - 1)});
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            // j lies directly above i in the next row: with first = 0 and 24 segments, r = 1 and s
            // = 2 give i = 27 and j = 52.
            const int32_t i = first + r * (segments + 1) + s, j = i + segments + 1;
            // A row of radius 0 is a single point, where one of a quad's two triangles would have
            // no area, so just the other is added. The exact comparison relies on Arc setting the
            // radius at the poles to 0.
            const bool bottomPole = profile[size_t(r)].radius == 0.f, topPole = profile[size_t(r + 1)].radius == 0.f;
            if (bottomPole)
                b.Triangle(i, j + 1, j);
            else if (topPole)
                b.Triangle(i, i + 1, j);
            else
                b.Quad(i, i + 1, j + 1, j);
        }
    }
}

// The sign of `up` decides which way the fan faces. The rim gets vertices of its own, so a
// cylinder's edge stays sharp between cap and side.
void Disc(Builder& b, float height, float radius, float up, int segments) {
    const Vec3 normal{0, up, 0};
    const int32_t centre = b.Vertex({0, height, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * Scalar::Pi * float(s) / float(segments);
        b.Vertex({radius * std::cos(a), height, radius * std::sin(a)}, normal,
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // Rim vertices directly follow the centre; with 24 segments the last triangle uses centre + 24
    // and centre + 25.
    for (int s = 0; s < segments; ++s) b.Triangle(centre, centre + 1 + s, centre + 2 + s);
}

// Angles are measured from the horizontal, -90 being the bottom and 90 the top. Both ends are
// included, giving steps + 1 points, and `steps` must be above 0. The direction from the centre
// serves as the normal.
std::vector<ProfilePoint> Arc(float centreHeight, float radius, float fromDeg, float toDeg, int steps) {
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * Scalar::Deg2Rad;
        float c = std::cos(a);
        if (std::fabs(c) < 1e-6f) c = 0.f;  // exactly on the axis at the poles
        out.push_back({radius * c, centreHeight + radius * std::sin(a), c, std::sin(a)});
    }
    return out;
}

MeshPtr MakeSphere() {
    Builder b;
    Revolve(b, Arc(0.f, 0.5f, -90.f, 90.f, 16), 24);
    return b.Finish("Sphere");
}

MeshPtr MakeCapsule() {
    Builder b;
    // The arcs end and begin at radius 0.5, at heights -0.5 and 0.5, and Revolve joins those two
    // rows into the straight side. With the caps the height runs from -1 to 1.
    std::vector<ProfilePoint> profile = Arc(-0.5f, 0.5f, -90.f, 0.f, 8);
    std::vector<ProfilePoint> top = Arc(0.5f, 0.5f, 0.f, 90.f, 8);
    profile.insert(profile.end(), top.begin(), top.end());
    Revolve(b, profile, 24);
    return b.Finish("Capsule");
}

MeshPtr MakeCylinder() {
    Builder b;
    Revolve(b, {{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}}, 24);
    Disc(b, 1.f, 0.5f, 1.f, 24);
    Disc(b, -1.f, 0.5f, -1.f, 24);
    return b.Finish("Cylinder");
}

}  // namespace

// The array follows the values of PrimitiveType, so the two must change together. A value outside
// it gives nullptr, a negative one too, since it becomes huge as size_t.
MeshPtr PrimitiveMesh(PrimitiveType type) {
    static const std::array<MeshPtr, 6> meshes = {MakeSphere(), MakeCapsule(), MakeCylinder(),
                                                  MakeCube(),   MakePlane(),   MakeQuad()};
    const auto i = size_t(type);
    return i < meshes.size() ? meshes[i] : nullptr;
}

MeshPtr GridCubeMesh() {
    static const MeshPtr mesh = MakeGridCube();
    return mesh;
}

MeshPtr MeshByName(std::string_view name) {
    if (auto type = EnumParse<PrimitiveType>(name)) return PrimitiveMesh(*type);
    // The grid cube is no PrimitiveType, so its name needs a test of its own.
    if (name == "GridCube") return GridCubeMesh();
    Log::Error("Mesh \"" + std::string(name) + "\" is not a built-in shape");
    return nullptr;
}

SceneObject& CreatePrimitive(World& world, PrimitiveType type) {
    const char* name = EnumName(type);
    SceneObject& o = world.CreateObject(name ? name : "Primitive");
    o.AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh(type));
    o.AddComponent<MeshRenderer>()->SetSharedMaterial(Materials().Get("Default-Material"));
    return o;
}

}  // namespace engine
