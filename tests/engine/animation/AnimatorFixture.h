#pragma once
// A world with one animated object whose controller is written from JSON text.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace animation_test {

// Records the calls of the test components and behaviours, in order.
std::vector<std::string>& Journal();

class AnimatorTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Journal().clear();
    }
    // Writes content/Animation/<name>.json.
    void WriteController(const std::string& name, const std::string& json) {
        testing_support::WriteFile(contentDir, "Animation/" + name + ".json", json);
    }
    // A new object "Body" with an animator running `json`.
    engine::Animator& Make(const std::string& json) {
        static int counter = 0;
        const std::string name = "Test" + std::to_string(counter++);
        WriteController(name, json);
        engine::SceneObject& o = world->CreateObject("Body");
        auto* a = o.AddComponent<engine::Animator>();
        EXPECT_TRUE(a->SetController(name));
        return *a;
    }
    std::string State(const engine::Animator& a, int layer = 0) {
        const auto info = a.GetCurrentAnimatorStateInfo(layer);
        for (const char* n : {"A", "B", "C", "Idle", "Walk", "Run", "Jump", "Die", "Aim", "Shoot"})
            if (info.IsName(n)) return n;
        return "?";
    }
};

}  // namespace animation_test
