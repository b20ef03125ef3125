// A mesh built from the static colliders of a scene.
#include <gtest/gtest.h>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using StaticColliderTest = testing_support::WorldTest;

// Returns -1 when there is no path or only a partial one. No real length is negative, so the
// comparisons below fail on it.
float PathLength(const glm::vec3& a, const glm::vec3& b, int32_t mask = NavMesh::AllAreas) {
    NavMeshPath path;
    if (!NavMesh::CalculatePath(a, b, mask, path) || path.Status() != NavMeshPathStatus::PathComplete) return -1.f;
    return path.Length();
}

TEST_F(StaticColliderTest, StaticCollidersAreGroundAndWallsBodiesAndTriggersAreNot) {
    // The ground's top is at y = -0.5 + 0.5 = 0 and it reaches 20 m from the centre, which leaves
    // 5 m of floor past each end of the wall.
    testing_support::WriteFile(contentDir, "Scenes/Lot.json", R"({ "objects": [
      { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "fields": { "Size": [40, 1, 40] } } ] },
      { "name": "Wall", "position": [0, 1.5, 0], "components": [ { "type": "BoxCollider", "fields": { "Size": [1, 3, 30] } } ] },
      { "name": "Crate", "position": [10, 1, 0], "components": [
          { "type": "BoxCollider", "fields": { "Size": [2, 2, 30] } }, { "type": "Body" } ] },
      { "name": "Zone", "position": [-10, 1, 0], "components": [
          { "type": "BoxCollider", "fields": { "Size": [2, 2, 30], "IsTrigger": true } } ] },
      { "name": "Pond", "position": [-15, 0.05, 15], "components": [
          { "type": "BoxCollider", "fields": { "Size": [6, 0.1, 6] } },
          { "type": "NavMeshSource", "fields": { "Shape": "Colliders", "Area": 3 } } ] },
      { "name": "Builder", "components": [ { "type": "NavMeshBuilder", "fields": { "Settings": { "CellSize": 0.25, "TileSize": 32 } } } ] } ] })");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Lot"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // No frame has run since the load, so the scene's builder must have made the mesh while
    // loading.
    ASSERT_TRUE(NavMesh::IsBuilt());

    // Round the end of the wall, which runs from z -15 to 15.
    const float around = PathLength({-5, 0, 0}, {5, 0, 0});
    // Out to the wall's end and back is at least 15 m each way; the straight line would be only 10
    // m.
    EXPECT_GT(around, 2.f * 15.f);
    // Neither the body's crate nor the trigger stands in the way.
    EXPECT_NEAR(PathLength({5, 0, 0}, {15, 0, 0}), 10.f, 0.3f);
    EXPECT_NEAR(PathLength({-15, 0, 0}, {-5, 0, 0}), 10.f, 0.3f);
    NavMeshHit hit;
    // The pond's top is at y = 0.05 + 0.05 = 0.1, so the point lies on it.
    ASSERT_TRUE(NavMesh::SamplePosition({-15, 0.1f, 15}, hit, 0.5f, NavMesh::AllAreas));
    // The mask has one bit per area: area 3 gives 8.
    EXPECT_EQ(hit.mask, 1 << 3) << "the pond's collider gives its source's area";
}

}  // namespace
