// The demo city's pedestrians over two minutes: the traffic manager puts them out on the
// pavements, they walk the pavement lines and the crosswalks, turn at the corners and stay on
// their feet, on the pavement and out of the road but for the crossings, and leave the world
// once the sectors around the hero no longer hold them; one hit by the hero turns on him.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/player/PlayerManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/sectors/SectorManager.h"
#include "GameSceneFixture.h"

namespace {

// Half the pavement's width: the walking lines run down the middle of a 4 m rim.
constexpr float kHalfPavement = 2.f;

class PedestrianPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override { OpenGameScene("pedestrian-play", 5u); }

    // The horizontal distance from `p` to the nearest edge of the pavement graph.
    static float OffPavement(const game::RoadNetwork& walks, const glm::vec3& p) {
        float best = 1e9f;
        for (const game::RoadPoint* a : walks.Points())
            for (const game::RoadLink& link : a->RoadLinks) {
                const glm::vec3 ab = link.Link->Point - a->Point;
                const float len2 = ab.x * ab.x + ab.z * ab.z;
                const float t = len2 > 0.f ? std::clamp(((p.x - a->Point.x) * ab.x + (p.z - a->Point.z) * ab.z) / len2, 0.f, 1.f) : 0.f;
                best = std::min(best, std::hypot(p.x - (a->Point.x + ab.x * t), p.z - (a->Point.z + ab.z * t)));
            }
        return best;
    }
};

TEST_F(PedestrianPlayTest, TwoMinutesOfPedestriansOnThePavements) {
    WithoutAdBreaks();  // the break would stop the clock and every walker a minute in
    game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
    game::SectorManager* sectors = game::SectorManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    ASSERT_NE(sectors, nullptr);
    std::map<const game::BaseNPC*, glm::vec3> firstSeen;
    float walked = 0.f, lowest = 1e9f, farthest = 0.f;
    int routes = 0, crossing = 0, walkers = 0;
    std::map<const game::BaseNPC*, const game::RoadPoint*> heading;
    std::map<const game::BaseNPC*, float> inRoad;  // seconds down at the road's level in a row
    std::map<const game::BaseNPC*, float> outside;  // seconds outside the active sectors in a row
    const double startedAt = engine::Time::GameTime();
    for (int f = 0; f < 120 * 50; ++f) {
        world->Frame(0.02f);
        if (f % 5) continue;
        const game::RoadNetwork& walks = traffic->SidewalkPoints();
        for (const engine::Ref<game::BaseNPC>& ref : traffic->spawnedNpcs) {
            const game::BaseNPC* npc = ref.Get();
            if (!npc) continue;
            auto* walker = dynamic_cast<const game::PedestrianHumanoidController*>(npc->CurrentController());
            if (!walker) continue;
            const glm::vec3 p = npc->GetTransform().Position();
            const std::string who = npc->Owner().Name() + " at frame " + std::to_string(f);
            if (firstSeen.emplace(npc, p).second) ++walkers;
            walked = std::max(walked, glm::distance(firstSeen[npc], p));
            const float off = OffPavement(walks, p);
            farthest = std::max(farthest, off);
            ASSERT_LE(off, kHalfPavement) << who << " left the pavement";
            ASSERT_GT(p.y, -0.1f) << who << " fell through the ground";
            ASSERT_LT(p.y, 0.6f) << who << " off the ground";
            lowest = std::min(lowest, p.y);
            // Down at the road's level only on a crosswalk, and up the kerb at its other end.
            float& down = inRoad[npc];
            down = p.y < 0.1f ? down + 0.1f : 0.f;
            if (p.y < 0.1f) ++crossing;
            ASSERT_LT(down, 30.f) << who << " stuck in the road";
            float& away = outside[npc];
            away = sectors->IsInActiveSector(p) ? 0.f : away + 0.1f;
            ASSERT_LT(away, 2.5f) << who << " stayed outside the active sectors";
            if (heading[npc] != walker->currentToPoint) {
                ++routes;
                heading[npc] = walker->currentToPoint;
            }
        }
    }
    EXPECT_NEAR(engine::Time::GameTime() - startedAt, 120.0, 0.1) << "play ran the whole two minutes, unpaused";
    EXPECT_GE(walkers, 3) << "pedestrians came out";
    EXPECT_GT(walked, 20.f) << "and walked";
    EXPECT_GT(routes, walkers) << "turning on at the points";
    EXPECT_GT(crossing, 0) << "someone crossed a road";

    // A walker hit by the hero turns on him.
    game::HitEntity* hero = nullptr;
    if (game::PlayerManager* players = game::PlayerManager::Instance()) hero = players->PlayerAsTarget();
    ASSERT_NE(hero, nullptr);
    game::BaseNPC* walker = nullptr;
    for (const engine::Ref<game::BaseNPC>& ref : traffic->spawnedNpcs)
        if (ref.Get() && ref.Get()->CurrentControllerType() == game::BaseNPC::NPCControllerType::Pedestrian) walker = ref.Get();
    ASSERT_NE(walker, nullptr);
    game::BaseStatusNPC* status = walker->StatusNpc.Get();
    ASSERT_NE(status, nullptr);
    status->OnHit(game::DamageType::MeleeHit, hero, 1.f, status->GetTransform().Position(), glm::vec3(0, 0, 1), 0.f);
    auto* smart = dynamic_cast<game::SmartHumanoidController*>(walker->CurrentController());
    ASSERT_NE(smart, nullptr);
    ASSERT_EQ(smart->personalTargets.size(), 1u);
    EXPECT_EQ(smart->personalTargets[0].Get(), hero);
    EXPECT_GT(status->Health.Current, 0.f);
}

}  // namespace
