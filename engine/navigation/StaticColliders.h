#pragma once
// The static colliders of the loaded scenes as navigation geometry: every enabled, solid
// (not trigger) collider with no enabled body on its object or above. Boxes are solid boxes;
// spheres and capsules are taken as the boxes around them; convex meshes as solids over their
// footprint; triangle meshes as they are. The area is "Walkable" unless the object carries a
// NavMeshSource of shape Colliders, whose area it takes; objects with a box or mesh source
// give that instead of their colliders.

namespace engine {

class World;
struct NavMeshGeometry;

void CollectStaticColliders(World& world, NavMeshGeometry& out);

}  // namespace engine
