// The demo city's police with two wanted stars: police cars come from the traffic, driven by
// their autopilots after the hero, who sprints a few seconds along his street (a finger on
// the move stick, one on the sprint button) and stands; they close in on him, and give up and
// go back to the pool once the stars have faded. Their sirens sound and their roof lights
// take turns while they chase.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "game/player/factions/FactionsManager.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/PoliceSiren.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

constexpr int kStickFinger = 4, kButtonFinger = 5;

class PoliceChaseTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override { OpenGameScene("police-chase", 5u); }
    // Where an on-screen control is, to put a finger on it.
    Vec2 At(const std::string& path) { return Vec2(Control(path).GetTransform().Position()); }
};

TEST_F(PoliceChaseTest, PoliceCarsChaseTheWantedHeroAndGoHomeWhenTheStarsFade) {
    ASSERT_FALSE(HasFatalFailure());
    game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
    game::FactionsManager* factions = game::FactionsManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    ASSERT_NE(factions, nullptr);
    SceneObject* hero = world->FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i < 100; ++i) world->Frame(0.02f);
    // Four crimes against the people the police protect: two stars.
    for (int i = 0; i < 4; ++i) factions->CommitedACrime();
    ASSERT_EQ(factions->GetWantedLevel(), 2);

    InputSystem& in = InputSystem::Of(*world);
    const Vec2 stick = At("Character/Walk/MoveStick");
    in.BeginTouch(kStickFinger, stick);
    world->Frame(0.02f);
    in.MoveTouch(kStickFinger, stick + Vec2(0.f, 100.f));
    in.BeginTouch(kButtonFinger, At("Character/Walk/Sprint"));

    struct Seen {
        Ref<game::DrivableVehicle> car;
        float nearest = 1e9f, farthest = 0.f;
        int steps = 0;
    };
    std::map<uint64_t, Seen> police;
    int mostChasing = 0;
    float starsGoneAt = -1.f;
    bool sirenSounded = false, redShown = false, blueShown = false;
    for (int f = 0; f < 60 * 50; ++f) {
        if (f == 6 * 50) {
            in.EndTouch(kButtonFinger);
            in.EndTouch(kStickFinger);
        }
        world->Frame(0.02f);
        const float t = f * 0.02f;
        if (starsGoneAt < 0.f && factions->GetWantedLevel() == 0) starsGoneAt = t;
        int chasing = 0;
        for (const Ref<game::DrivableVehicle>& ref : traffic->spawnedVehicle) {
            game::DrivableVehicle* car = ref.Get();
            const game::Autopilot* pilot = car ? car->GetComponentInChildren<game::Autopilot>() : nullptr;
            if (!pilot || !pilot->IsWorking() || !car->GetComponent<game::PoliceSiren>()) continue;
            ++chasing;
            if (const game::PoliceSiren* siren = car->GetComponent<game::PoliceSiren>(); siren->working) {
                sirenSounded = true;
                redShown = redShown || siren->RedLight->ActiveSelf();
                blueShown = blueShown || siren->BlueLight->ActiveSelf();
            }
            Seen& seen = police[uint64_t(car->Id().index) << 32 | car->Id().generation];
            seen.car = ref;
            const glm::vec3 at = car->GetTransform().Position();
            const float d = glm::distance(glm::vec2(at.x, at.z), glm::vec2(hero->GetTransform().Position().x, hero->GetTransform().Position().z));
            seen.nearest = std::min(seen.nearest, d);
            seen.farthest = std::max(seen.farthest, d);
            ++seen.steps;
        }
        mostChasing = std::max(mostChasing, chasing);
        if (starsGoneAt >= 0.f && t > starsGoneAt + 3.f) break;
    }
    in.EndTouch(kButtonFinger);
    in.EndTouch(kStickFinger);

    EXPECT_GE(mostChasing, 1) << "police cars came";
    EXPECT_LE(mostChasing, 2) << "one a star";
    ASSERT_FALSE(police.empty());
    bool closedIn = false;
    for (const auto& [id, seen] : police) {
        closedIn = closedIn || seen.nearest < seen.farthest - 30.f;
    }
    EXPECT_TRUE(closedIn) << "a police car closed in on the hero";
    EXPECT_TRUE(sirenSounded) << "a chasing car's siren sounded";
    EXPECT_TRUE(redShown && blueShown) << "its roof lights took turns";
    ASSERT_GE(starsGoneAt, 0.f) << "the stars faded";
    // Once the stars are gone no police car chases any more, and those that did are back home.
    for (const Ref<game::DrivableVehicle>& ref : traffic->spawnedVehicle) {
        const game::DrivableVehicle* car = ref.Get();
        const game::Autopilot* pilot = car ? car->GetComponentInChildren<game::Autopilot>() : nullptr;
        EXPECT_FALSE(pilot && pilot->IsWorking() && car->GetComponent<game::PoliceSiren>()) << car->Owner().Name();
    }
    for (const auto& [id, seen] : police) {
        const game::DrivableVehicle* car = seen.car.Get();
        EXPECT_TRUE(!car || !car->Owner().ActiveSelf()) << "a police car that chased is back in the pool";
    }
}

}  // namespace
