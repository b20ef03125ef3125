#pragma once
// A world with a main camera (the sector grid's moving centre) and helpers that move it at a
// speed while the physics steps run.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "game/runtime/sectors/SectorManager.h"
#include "support/TestWorld.h"

namespace sector_test {

inline constexpr float kStep = 0.02f;

class SectorTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddCamera();
    }
    // A new world with only the camera, for the next case of a table.
    void Restart() {
        world.reset();
        world = std::make_unique<engine::World>();
        AddCamera();
    }
    void AddCamera() {
        camera = &world->CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }
    game::SectorManager& MakeManager(const glm::vec3& position = glm::vec3(0.f)) {
        engine::SceneObject& o = world->CreateObject("Sectors");
        o.GetTransform().SetPosition(position);
        return *o.AddComponent<game::SectorManager>();
    }
    void PlaceCamera(const glm::vec3& position) { camera->GetTransform().SetPosition(position); }
    // Frames of one physics step each.
    void Steps(int n) { Frames(n, kStep); }
    // Moves the camera at `velocity` for `seconds`, one step per frame.
    void Walk(const glm::vec3& velocity, float seconds) {
        const int frames = int(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            PlaceCamera(camera->GetTransform().Position() + velocity * kStep);
            Frames(1, kStep);
        }
    }

    engine::SceneObject* camera = nullptr;
};

// Records the sector events in the order they come.
struct SectorJournal {
    struct Entry {
        std::string kind;
        std::vector<int32_t> sectors;
    };
    std::vector<Entry> entries;

    void Listen(game::SectorManager& manager) {
        manager.AddOnActivateListener([this](const std::vector<int32_t>& s) { entries.push_back({"activate", s}); });
        manager.AddOnDeactivateListener([this](const std::vector<int32_t>& s) { entries.push_back({"deactivate", s}); });
    }
};

}  // namespace sector_test
