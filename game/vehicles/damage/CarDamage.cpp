/*
 * Dents meshes by moving their vertices and undoes it from copies taken earlier. OnStart settles
 * which meshes are deformed and stores their vertices; AddMesh can extend both lists later. A
 * collision turns each contact into a force between 0 and 1, which OnMeshForce applies to the
 * vertices in range. Repair writes the stored copies back. Entry k of originalMeshData belongs to
 * entry k of meshfilters, so the two lists must grow together.
 */
#include "game/vehicles/damage/CarDamage.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshFilter.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::CarDamage, "CarDamage");

namespace game {

namespace {

// A vector too short to have a direction becomes zero, which avoids a division by zero and the NaN
// that would spread into the vertices.
engine::Vec3 Normalised(const engine::Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : engine::Vec3(0.f);
}

// The direction a share `t` of the way from `from` round to `to`.
engine::Vec3 TurnTowards(const engine::Vec3& from, const engine::Vec3& to, float t) {
    const engine::Vec3 a = Normalised(from);
    if (t <= 0.f) return a;
    const engine::Vec3 b = Normalised(to);
    if (b == engine::Vec3(0.f)) return a;
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float cosine = std::clamp(glm::dot(a, b), -1.f, 1.f);
    const float angle = std::acos(cosine), sine = std::sin(angle);
    if (sine < 1e-4f) return Normalised(a + (b - a) * t);  // the same way, or straight opposite
    // The weights follow the arc between the two directions: for a right angle and t = 0.5 both
    // are 0.707, which gives the 45 degree direction.
    return Normalised(a * (std::sin((1.f - t) * angle) / sine) + b * (std::sin(t * angle) / sine));
}

}  // namespace

// With a damping of 0.1, a velocity of (10, 10, 0) counts as (10, 1, 0), about 10.05 long. If the
// normal points straight at the car's position and the maximum is 50, the force is 0.2. A normal
// pointing away from the car gives a negative strength, which ends as 0.
float ContactDamageForce(const engine::Vec3& relativeVelocity, const engine::Vec3& normal, const engine::Vec3& contactPoint,
                         const engine::Vec3& carPosition, float yForceDamp, float maxCollisionStrength) {
    engine::Vec3 v = relativeVelocity;
    v.y *= yForceDamp;
    const float strength = glm::length(v) * glm::dot(normal, Normalised(carPosition - contactPoint));
    // Without a positive maximum there is nothing to divide by, so any positive strength counts as
    // a full hit.
    if (!(maxCollisionStrength > 0.f)) return strength > 0.f ? 1.f : 0.f;
    return std::clamp(strength / maxCollisionStrength, 0.f, 1.f);
}

void CarDamage::Remember(engine::MeshFilter& mesh) {
    const auto vertices = mesh.GetMesh().Vertices();  // the car's own copy from here on
    originalMeshData.push_back({std::vector<engine::Vec3>(vertices.begin(), vertices.end())});
    i = int32_t(originalMeshData.size());
}

void CarDamage::OnStart() {
    if (!MeshList.empty()) {
        meshfilters = MeshList;
        sharesMeshList = true;
    }
    // The range is squared once here so that the vertex loop can compare squared distances without
    // a root. A later change of demolutionRange has no effect until this is computed again.
    sqrDemRange = demolutionRange * demolutionRange;
    originalMeshData.clear();
    originalMeshData.reserve(meshfilters.size());
    // An empty reference still gets an empty entry, which keeps the indices of both lists in step.
    for (const auto& filter : meshfilters) {
        if (engine::MeshFilter* mesh = filter.Get()) Remember(*mesh);
        else originalMeshData.push_back({});
    }
}

// MeshList takes the mesh at any time. Before the start that is enough, because OnStart copies the
// whole list.
void CarDamage::AddMesh(engine::MeshFilter* mesh) {
    if (!mesh) return;
    for (const auto& known : MeshList)
        if (known.Get() == mesh) return;
    MeshList.emplace_back(mesh);
    // After the first frame a part joins the meshes deformed, its first vertices kept.
    if (Started() && (sharesMeshList || meshfilters.empty())) {
        // Reached when the deformed list came from MeshList or is still empty. A separately filled
        // meshfilters list is left as it is, and the new mesh then stays in MeshList alone.
        sharesMeshList = true;
        meshfilters.emplace_back(mesh);
        Remember(*mesh);
    }
}

// A car switched on again after being hit comes back undented.
void CarDamage::OnEnable() {
    if (hits > 0.f) Repair();
}

void CarDamage::OnFrame() {
    if (GameManager::ShowDebugs && engine::Input::GetKeyDown(engine::KeyCode::R)) Repair();
}

void CarDamage::OnCollisionBegin(const engine::Collision& c) {
    if (c.contacts.empty()) return;
    const engine::Vec3 car = GetTransform().Position();
    // The first contact's normal serves for all contacts, while the point differs for each. Every
    // contact is its own hit, so a collision with four contacts adds 4 to hits.
    const engine::Vec3 normal = c.contacts.front().normal;
    for (const engine::ContactPoint& contact : c.contacts)
        OnMeshForce(contact.point,
                    ContactDamageForce(c.relativeVelocity, normal, contact.point, car, YforceDamp, maxCollisionStrength));
}

// Each vertex is taken to the world through its own mesh's node, so a body part that is
// scaled or turned against the car dents where it was struck; the move is handed back the
// same way.
void CarDamage::OnMeshForce(const engine::Vec3& point, float force) {
    hits += 1.f;
    // Written as a negation so that NaN is turned away as well. The hit has been counted by then,
    // even though no vertex moves.
    if (!(force > 0.f)) return;  // nothing would move
    const engine::Vec3 car = GetTransform().Position();
    const float reach = force * maxMoveDelta;
    for (const auto& filter : meshfilters) {
        engine::MeshFilter* meshFilter = filter.Get();
        if (!meshFilter) continue;
        engine::Mesh& mesh = meshFilter->GetMesh();
        const glm::mat4& toWorld = meshFilter->GetTransform().WorldMatrix();
        const glm::mat3 linear(toWorld);
        if (std::abs(glm::determinant(linear)) < 1e-12f) continue;  // squashed flat: nothing to dent
        const glm::mat3 toLocal = glm::inverse(linear);
        const engine::Vec3 origin(toWorld[3]);
        std::span<const engine::Vec3> read = mesh.Vertices();
        std::span<engine::Vec3> write;
        for (size_t k = 0; k < read.size(); ++k) {
            const engine::Vec3 w = origin + linear * read[k];
            const engine::Vec3 e = w - point;
            const float sqr = glm::dot(e, e);
            if (!(sqr < sqrDemRange)) continue;
            // The falloff uses squared distance: with a range of 0.5, a vertex 0.25 away gets 1 -
            // 0.0625 / 0.25 = 0.75. At force 0.5 and maxMoveDelta 1 it moves 0.375.
            const float falloff = 1.f - std::min(1.f, sqr / sqrDemRange);
            engine::Vec3 inward = car - w;
            inward.y = 0.f;
            // A vertex exactly at the impact point has no direction away from it. It stays put
            // when impactDirManipulator is 0 and otherwise moves towards the car's middle.
            const engine::Vec3 direction = TurnTowards(e, inward, impactDirManipulator);
            // Write access is requested at the first vertex in range, so a mesh out of reach is
            // neither opened for editing nor given new bounds.
            if (write.empty()) write = mesh.EditVertices();
            // The move is a difference between positions, so it needs the inverse of the linear
            // part without the node's translation.
            write[k] += toLocal * (direction * (reach * falloff));
        }
        if (!write.empty()) mesh.RecalculateBounds();
    }
}

// Before OnStart there are no stored vertices, so the loop does nothing and just the hit count is
// cleared.
void CarDamage::Repair() {
    for (size_t k = 0; k < meshfilters.size() && k < originalMeshData.size(); ++k) {
        engine::MeshFilter* meshFilter = meshfilters[k].Get();
        if (!meshFilter) continue;
        engine::Mesh& mesh = meshFilter->GetMesh();
        const std::vector<engine::Vec3>& first = originalMeshData[k].permaVerts;
        if (first.empty()) continue;  // no mesh was there to remember
        // With an unchanged vertex count the copy fits into the existing buffer; otherwise the
        // whole vertex set is replaced, as copying could run past its end.
        if (size_t(mesh.VertexCount()) == first.size()) std::copy(first.begin(), first.end(), mesh.EditVertices().begin());
        else mesh.SetVertices(first);
        mesh.RecalculateNormals();
        mesh.RecalculateBounds();
    }
    hits = 0.f;
}

}  // namespace game
