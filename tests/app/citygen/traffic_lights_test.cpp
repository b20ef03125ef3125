// The demo city's traffic lights and its traffic: two minutes of ten cars around the hero at
// his start. Lights stand at the avenue crossings, the two streets of a crossing in opposite
// phase; cars stop at the stop boxes of a red light and go on at green, and no car comes from
// before a lit stop box through it while it stays on.

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/population/TrafficLight.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;
using Color = game::TrafficLight::TrafficLightColor;

class TrafficLightsPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override { OpenGameScene("traffic-lights", 7u); }
};

// A stop box and the way the cars it stops travel.
struct StopLine {
    SceneObject* box = nullptr;
    glm::vec3 centre{0.f}, along{0.f}, across{0.f};
    float halfWidth = 0.f;
};

TEST_F(TrafficLightsPlayTest, CarsStopAtRedAndGoAtGreenAndNoneRunsARedLight) {
    ASSERT_FALSE(HasFatalFailure());
    WithoutAdBreaks();  // the break would stop the clock, the lights and every car a minute in
    SceneObject* lights = world->Find("Traffic Lights");
    ASSERT_NE(lights, nullptr);
    std::vector<game::TrafficLight*> groups = lights->GetComponentsInChildren<game::TrafficLight>(true);
    ASSERT_GE(groups.size(), 8u) << "two groups at each of several crossings";
    const int pseudo = Layers::NameToLayer("TrafficPseudoObstacles");
    std::vector<StopLine> stops;
    for (game::TrafficLight* light : groups)
        for (BoxCollider* box : light->Owner().GetComponentsInChildren<BoxCollider>(true)) {
            if (box->Owner().Layer() != pseudo) continue;
            StopLine s;
            s.box = &box->Owner();
            s.centre = box->GetTransform().Position();
            const std::string& name = box->Owner().Name();
            s.along = name == "From South" ? glm::vec3(0, 0, 1) : name == "From North" ? glm::vec3(0, 0, -1)
                    : name == "From West"  ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
            s.across = glm::vec3(s.along.z, 0.f, -s.along.x);
            s.halfWidth = std::max(box->Size().x, box->Size().z) / 2.f;
            stops.push_back(s);
        }
    ASSERT_EQ(stops.size(), groups.size() * 2);

    game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    traffic->ChangeTrafficDensity(10.f);
    // Per car and stop line: where the car stood when the box came on (before the line: < 0).
    std::map<std::tuple<uint64_t, size_t>, float> atSwitchOn;
    std::map<std::tuple<uint64_t, size_t>, bool> waited;
    std::vector<bool> wasOn(stops.size(), false);
    int stoppedAtRed = 0, wentAtGreen = 0, ranRed = 0, bothRed = 0;
    const double startedAt = Time::GameTime();
    for (int f = 0; f < 120 * 50; ++f) {
        world->Frame(0.02f);
        for (size_t g = 0; g + 1 < groups.size(); g += 2)
            if (groups[g]->CurrentColor() == Color::Red && groups[g + 1]->CurrentColor() == Color::Red &&
                groups[g]->Owner().ActiveInHierarchy() && groups[g + 1]->Owner().ActiveInHierarchy())
                ++bothRed;
        for (size_t i = 0; i < stops.size(); ++i) {
            const StopLine& s = stops[i];
            const bool on = s.box->ActiveInHierarchy();
            for (const Ref<game::DrivableVehicle>& ref : traffic->spawnedVehicle) {
                game::DrivableVehicle* car = ref.Get();
                if (!car || !car->GetComponentInChildren<game::TrafficDriver>()) continue;
                const glm::vec3 d = car->GetTransform().Position() - s.centre;
                if (std::abs(glm::dot(d, s.across)) > s.halfWidth + 0.5f) continue;
                const float ahead = glm::dot(d, s.along);  // below 0: before the line
                if (std::abs(ahead) > 30.f) continue;
                const auto key = std::make_tuple(uint64_t(car->Id().index) << 32 | car->Id().generation, i);
                if (on && !wasOn[i]) atSwitchOn[key] = ahead;
                if (on && !atSwitchOn.count(key)) atSwitchOn[key] = ahead;
                const float speed = glm::length(car->MainRigidbody()->Velocity());
                if (on && ahead < 0.f && ahead > -12.f && speed < 0.3f && !waited[key]) {
                    waited[key] = true;
                    ++stoppedAtRed;
                }
                if (on && atSwitchOn[key] < -6.f && ahead > 1.f) ++ranRed, atSwitchOn[key] = ahead;
                if (!on && waited[key] && ahead > 1.f) {
                    waited[key] = false;
                    ++wentAtGreen;
                }
            }
            if (!on) std::erase_if(atSwitchOn, [i](const auto& e) { return std::get<1>(e.first) == i; });
            wasOn[i] = on;
        }
    }
    EXPECT_NEAR(Time::GameTime() - startedAt, 120.0, 0.1) << "play ran the whole two minutes, unpaused";
    EXPECT_EQ(bothRed, 0) << "the two streets of a crossing are never red together";
    EXPECT_GE(stoppedAtRed, 1) << "a car stopped at a red light";
    EXPECT_GE(wentAtGreen, 1) << "and went on when it turned green";
    EXPECT_EQ(ranRed, 0) << "a car ran a red light";
}

}  // namespace
