#pragma once
// The dents of a car's body. A hard enough contact pushes in the body's vertices around the
// point of impact, the more the closer they lie and the harder the hit; a repair puts every
// vertex back where it was. The body's meshes are the car's own list or those its detachable
// parts (`CarBodyParts`) hand in. A developer repairs the car with the R key in a debug build.
// The vehicle camera also reads here whether the car is a bus, with the target offset it then
// wants.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class MeshFilter;
}

namespace game {

class CarDamage : public engine::Component {
public:
    // The vertices of one mesh as they were before any dent.
    struct permaVertsColl {
        std::vector<engine::Vec3> permaVerts;
    };

    // --- editor-set, in declaration order
    bool bus = false;
    engine::Vec3 camOffset{0.f};
    // Deforming hits since the last repair.
    float hits = 0.f;
    float maxhits = 0.f;
    // How far a vertex at the point of a full-strength hit moves.
    float maxMoveDelta = 1.f;
    // The contact strength that counts as a full-strength hit.
    float maxCollisionStrength = 50.f;
    // Share of the vertical relative speed that counts towards a contact's strength.
    float YforceDamp = 0.1f;
    // Radius around the point of impact within which vertices move.
    float demolutionRange = 0.5f;
    // How far a dent turns from straight away from the impact towards the car's middle (0..1).
    float impactDirManipulator = 0.f;
    std::vector<engine::Ref<engine::MeshFilter>> MeshList;
    // The meshes deformed: the MeshList when it is not empty at the first frame.
    std::vector<engine::Ref<engine::MeshFilter>> meshfilters;

    // --- state
    float sqrDemRange = 0.f;
    std::vector<permaVertsColl> originalMeshData;
    int32_t i = 0;

    // Dents the body around a world point with a force of 0..1.
    void OnMeshForce(const engine::Vec3& point, float force);
    // Every mesh gets its first vertices back.
    void Repair();
    // Adds a body part's mesh to MeshList (each once); after the first frame it is deformed
    // and repaired with the others.
    void AddMesh(engine::MeshFilter* mesh);

    // --- engine hooks
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnCollisionBegin(const engine::Collision& c) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("bus", &CarDamage::bus);
        v.Field("camOffset", &CarDamage::camOffset);
        v.Field("hits", &CarDamage::hits);
        v.Field("maxhits", &CarDamage::maxhits);
        v.Field("maxMoveDelta", &CarDamage::maxMoveDelta);
        v.Field("maxCollisionStrength", &CarDamage::maxCollisionStrength);
        v.Field("YforceDamp", &CarDamage::YforceDamp);
        v.Field("demolutionRange", &CarDamage::demolutionRange);
        v.Field("impactDirManipulator", &CarDamage::impactDirManipulator);
        v.Field("MeshList", &CarDamage::MeshList);
        v.Field("meshfilters", &CarDamage::meshfilters);
    }

private:
    void Remember(engine::MeshFilter& mesh);
    // The deformed list is MeshList, so the parts added later join it.
    bool sharesMeshList = false;
};

// The damage contact's strength for a collision seen from the car: the relative speed, its
// vertical part damped, along the contact normal towards the car's middle, as a share of a
// full-strength hit.
float ContactDamageForce(const engine::Vec3& relativeVelocity, const engine::Vec3& normal, const engine::Vec3& contactPoint,
                         const engine::Vec3& carPosition, float yForceDamp, float maxCollisionStrength);

}  // namespace game
