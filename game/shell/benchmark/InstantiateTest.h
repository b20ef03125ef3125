#pragma once
// The benchmark's object-creation test: over its time it makes copies of its templates at its
// places, a few every physics step once its pace falls below the step, keeping at most
// MaxObjectOnScene of them. Each creation that fails costs 10 of its starting score.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/shell/benchmark/PerformanceTest.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class InstantiateTest : public PerformanceTest {
public:
    static constexpr float FailedCreationCost = 10.f;

    std::vector<engine::TemplateRef> InstantiateObjects;
    std::vector<engine::Ref<engine::Transform>> InstantiatePoints;
    float MaxObjectOnScene = 50.f;
    float InstantiateObjectsCount = 100.f;
    float timer = 0.f;
    std::vector<engine::Ref<engine::SceneObject>> ObjectsInScene;
    // Copies made at once when the pace is shorter than a physics step.
    float Counter = 1.f;
    int32_t count = 0;

    void Init() override;
    void EndTesting() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        PerformanceTest::DescribeFields(v);
        v.Field("InstantiateObjects", &InstantiateTest::InstantiateObjects);
        v.Field("InstantiatePoints", &InstantiateTest::InstantiatePoints);
        v.Field("MaxObjectOnScene", &InstantiateTest::MaxObjectOnScene);
        v.Field("InstantiateObjectsCount", &InstantiateTest::InstantiateObjectsCount);
    }

private:
    bool running = false;
    // One copy; false when it could not be made.
    bool CreateOne();
};

}  // namespace game
