#include "engine/navigation/NavMeshSource.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace engine {

void NavMeshSource::AppendTo(NavMeshGeometry& geometry) const {
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    if (Shape == NavMeshSourceShape::Box) geometry.AddBox(toWorld, Center, Size, Area);
    else if (Shape == NavMeshSourceShape::Mesh) geometry.AddMesh(toWorld, Vertices, Triangles, Area);
    // Colliders: added by the static-collider collector with this area.
}

}  // namespace engine
