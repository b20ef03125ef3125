/*
 * Measures how the game copes with creating many scene objects. Init spreads the wanted number of
 * copies over the test's time and works out how many to make per physics step; OnPhysicsStep makes
 * them through CreateOne, taking points off Result for each failure. Once the wanted number of
 * attempts is reached, EndTesting reports Result.
 */
#include "game/shell/benchmark/InstantiateTest.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

ENGINE_REGISTER_COMPONENT(game::InstantiateTest, "InstantiateTest");

namespace game {

void InstantiateTest::Init() {
    IsEnd = false;
    count = 0;
    Counter = 1.f;
    if (InstantiateObjectsCount <= 0.f) {
        // Nothing to make: the starting score stands.
        running = false;
        CallEndTestingEvent(Result, this);
        return;
    }
    timer = DetectingTime / InstantiateObjectsCount;
    const float step = engine::Time::FixedDeltaTime();
    // When copies are due faster than physics steps come, several are made per step: 1000 copies
    // in 10 s is one per 0.01 s, so a 0.02 s step gives 2. A timer of zero is kept out of the
    // division and leaves one per step.
    if (timer > 0.f && timer < step) Counter = step / timer;
    running = true;
}

bool InstantiateTest::CreateOne() {
    if (InstantiateObjects.empty() || InstantiatePoints.empty()) return false;
    const engine::SceneObject* original = InstantiateObjects[size_t(engine::Random::Range(0, int(InstantiateObjects.size())))].Get();
    const engine::Transform* place = InstantiatePoints[size_t(engine::Random::Range(0, int(InstantiatePoints.size())))].Get();
    // Empty lists and references that no longer resolve are reported as a failed creation.
    if (!original || !place) return false;
    engine::SceneObject& copy = engine::World::Current().Instantiate(*original, place->Position(), place->Rotation());
    copy.SetName(std::to_string(count));
    ObjectsInScene.emplace_back(&copy);
    // The new copy is already in the list, so with a limit of 10 the eleventh copy removes the
    // oldest. An entry whose object has already gone is just dropped.
    if (float(ObjectsInScene.size()) > MaxObjectOnScene) {
        if (engine::SceneObject* oldest = ObjectsInScene.front().Get()) engine::World::Current().Destroy(oldest);
        ObjectsInScene.erase(ObjectsInScene.begin());
    }
    return true;
}

void InstantiateTest::OnPhysicsStep() {
    if (!running) return;
    timer -= engine::Time::FixedDeltaTime();
    if (timer > 0.f) return;
    const engine::Ref<InstantiateTest> self(this);
    for (int i = 0, n = int(Counter); i < n && float(count) < InstantiateObjectsCount; ++i) {
        bool made = false;
        // An exception leaves made false, so it costs the same as any other failure and the loop
        // goes on.
        try {
            made = CreateOne();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("InstantiateTest: a copy failed: ") + e.what());
        }
        // Creating a copy may destroy this test, so no member is touched until the reference is
        // checked.
        if (!self.Get()) return;
        if (!made) Result -= FailedCreationCost;
        // A failed creation counts too, so a test without templates still ends.
        ++count;
    }
    if (float(count) >= InstantiateObjectsCount) EndTesting();
}

void InstantiateTest::EndTesting() {
    running = false;
    CallEndTestingEvent(Result, this);
}

}  // namespace game
