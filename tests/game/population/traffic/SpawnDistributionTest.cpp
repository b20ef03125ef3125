/*
 * Checks the weighted mixes from which spawn templates are drawn, and the table that picks a
 * driver for a car. Raw weights are normalized to percentages, several mixes are merged evenly or
 * by distance, and a random draw returns one template. VehicleDriversWeight uses such a draw for a
 * car with an entry of its own and falls back to its default driver otherwise. Empty and
 * weightless mixes must give null and a log message.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "game/population/traffic/PrefabDistribution.h"
#include "game/population/traffic/VehicleDriversWeight.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

using namespace game;

namespace {

class SpawnDistributionTest : public ::testing::Test {
protected:
    // The seed fixes the sequence of draws, so the counts checked below are the same on each run.
    SpawnDistributionTest() : world(std::make_unique<engine::World>()) { engine::Random::SetSeed(109); }
    // Templates are switched off after creation; the mixes refer to them by object and the log
    // shows their names.
    engine::SceneObject& Template(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        return o;
    }
    PrefabDistribution Mix(std::vector<std::pair<engine::SceneObject*, float>> chances) {
        PrefabDistribution d;
        // Percent holds the raw weight at this stage; normalizing replaces it with a share of 100
        // in the same field.
        for (auto& [prefab, weight] : chances) d.Chances.push_back({engine::Ref<engine::SceneObject>(prefab), weight});
        return d;
    }
    static std::vector<float> Percents(const PrefabDistribution& d) {
        std::vector<float> p;
        for (const auto& c : d.Chances) p.push_back(c.Percent);
        return p;
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(SpawnDistributionTest, WeightsBecomePercentagesRoundedHalfToEven) {
    engine::SceneObject& a = Template("A");
    engine::SceneObject& b = Template("B");
    engine::SceneObject& c = Template("C");
    const struct {
        std::vector<float> weights;
        std::vector<float> percents;
    } cases[] = {
        {{1, 1, 2}, {25, 25, 50}},
        {{1, 2}, {33.33f, 66.67f}},
        {{1, 799}, {0.12f, 99.88f}},  // 12.5 rounds down to the even 12, 9987.5 up to 9988
        {{0, 0, 10}, {0, 0, 100}},
    };
    for (const auto& k : cases) {
        PrefabDistribution d;
        // The array holds three templates, so a case can list at most three weights.
        engine::SceneObject* prefabs[] = {&a, &b, &c};
        for (size_t i = 0; i < k.weights.size(); ++i) d.Chances.push_back({engine::Ref<engine::SceneObject>(prefabs[i]), k.weights[i]});
        const std::vector<float> got = Percents(d.Normalize());
        ASSERT_EQ(got.size(), k.percents.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], k.percents[i]) << "weight " << k.weights[i];
    }
}

TEST_F(SpawnDistributionTest, AveragesSumTemplateByTemplate) {
    engine::SceneObject& a = Template("A");
    engine::SceneObject& b = Template("B");
    engine::SceneObject& c = Template("C");
    PrefabDistribution first = Mix({{&a, 1}, {&b, 3}});
    // Entries for the same template are merged, so passing the mix twice still gives two entries,
    // not four.
    EXPECT_EQ(Percents(PrefabDistribution::AverageDistribution({&first, &first})), (std::vector<float>{25, 75}))
        << "a mix averaged with itself stays the same";
    PrefabDistribution second = Mix({{&c, 2}, {&a, 2}});
    // Each mix is scaled to 100 before averaging. The first is A 25, B 75 and the second C 50, A
    // 50, so A gets (25 + 50) / 2 = 37.5, B 75 / 2 = 37.5 and C 50 / 2 = 25.
    const PrefabDistribution both = PrefabDistribution::AverageDistribution({&first, &second});
    ASSERT_EQ(both.Chances.size(), 3u);
    // Entries keep the order in which templates are first met: A and B from the first mix, then C.
    EXPECT_EQ(both.Chances[0].Prefab.Get(), &a);
    EXPECT_EQ(both.Chances[2].Prefab.Get(), &c);
    EXPECT_EQ(Percents(both), (std::vector<float>{37.5f, 37.5f, 25}));
    EXPECT_EQ(both.GetStatusForLog(), "37.5% - A\n37.5% - B\n25% - C\n");
}

TEST_F(SpawnDistributionTest, NearerMarkersWeighMoreAndTinySharesAreDropped) {
    engine::SceneObject& a = Template("A");
    engine::SceneObject& b = Template("B");
    engine::SceneObject& rare = Template("Rare");
    PrefabDistribution near = Mix({{&a, 1}});
    PrefabDistribution far = Mix({{&b, 999}, {&rare, 1}});
    // 1/1 and 1/3 of the inverse distances: 75 % to the near mix; the far one's rare template
    // gets 0.1 × 0.25 = 0.025 and is dropped.
    const PrefabDistribution d = PrefabDistribution::AverageDistanceDistribution({{&near, 1.f}, {&far, 3.f}});
    // The dropped template keeps its entry with a share of 0, so the list's length does not reveal
    // what can be drawn.
    ASSERT_EQ(d.Chances.size(), 3u);
    // The remaining shares are scaled up again after the drop: 75 / 99.975 gives 75.02 and 24.975
    // / 99.975 gives 24.98. The tolerance allows one hundredth of rounding.
    EXPECT_NEAR(d.Chances[0].Percent, 75.02f, 0.011f);
    EXPECT_NEAR(d.Chances[1].Percent, 24.98f, 0.011f);
    EXPECT_EQ(d.Chances[2].Percent, 0.f);
}

TEST_F(SpawnDistributionTest, ADrawFollowsTheWeightsAndTakesTheLastAtTheTotal) {
    engine::SceneObject& a = Template("A");
    engine::SceneObject& b = Template("B");
    engine::SceneObject& c = Template("C");
    // The weights add up to 10, so a draw works on the mix's own total and needs no earlier
    // normalizing. The leading entries of weight 0 must be passed over even at the bottom of the
    // range.
    const PrefabDistribution zeros = Mix({{&a, 0}, {&b, 0}, {&c, 10}});
    for (int i = 0; i < 200; ++i) ASSERT_EQ(zeros.GetRandomPrefab(), &c);
    std::map<engine::SceneObject*, int> drawn;
    const PrefabDistribution mix = Mix({{&a, 25}, {&b, 75}});
    for (int i = 0; i < 4000; ++i) ++drawn[mix.GetRandomPrefab()];
    // The expected spread is about 27 (the root of 4000 × 0.25 × 0.75), so 120 is over four times
    // that and still catches a wrong weighting.
    EXPECT_NEAR(drawn[&a], 1000, 120);
    EXPECT_NEAR(drawn[&b], 3000, 120);
}

TEST_F(SpawnDistributionTest, EmptyOrWeightlessMixesDrawNothingAndSayWhy) {
    engine::SceneObject& a = Template("A");
    // Must be in place before the calls below, because the messages are logged while they run.
    engine::LogCapture log;
    PrefabDistribution zero = Mix({{&a, 0}});
    // Normalizing changes the mix itself, which is why the next check reads the same object.
    zero.Normalize();
    EXPECT_EQ(zero.Chances[0].Percent, 0.f) << "no division by a sum of nothing";
    EXPECT_EQ(zero.GetRandomPrefab(), nullptr);
    EXPECT_EQ(PrefabDistribution{}.GetRandomPrefab(), nullptr);
    EXPECT_EQ(PrefabDistribution::AverageDistribution({}).GetRandomPrefab(), nullptr);
    EXPECT_TRUE(log.Contains("spawn mix without templates"));
    EXPECT_TRUE(log.Contains("add up to nothing"));
}

TEST_F(SpawnDistributionTest, ACarWithoutAnEntryGetsTheDefaultDriver) {
    engine::SceneObject& saloon = Template("Saloon");
    engine::SceneObject& van = Template("Van");
    auto* saloonCar = saloon.AddComponent<DrivableVehicle>();
    auto* vanCar = van.AddComponent<DrivableVehicle>();
    engine::SceneObject& fallback = Template("Default Driver");
    engine::SceneObject& vanDriver = Template("Van Driver");
    engine::SceneObject& noDriver = Template("Not A Driver");
    auto* defaultDriver = fallback.AddComponent<DummyDriver>();
    auto* vanDummy = vanDriver.AddComponent<DummyDriver>();
    auto* table = world->CreateObject("Drivers").AddComponent<VehicleDriversWeight>();
    table->DefaultDriver.Reset(defaultDriver);
    // An entry is keyed by the vehicle component, not its object. Its mix has a single template,
    // so the draw is certain to give the van's driver.
    table->VehicleDistributions.push_back({engine::Ref<DrivableVehicle>(vanCar), Mix({{&vanDriver, 1}})});
    // The result is the DummyDriver component found on the drawn template, not the template
    // object.
    EXPECT_EQ(table->GetVehicleDriver(vanCar), vanDummy);
    EXPECT_EQ(table->GetVehicleDriver(saloonCar), defaultDriver);
    EXPECT_EQ(table->GetVehicleDriver(nullptr), defaultDriver);
    // Replacing the mix takes effect at the next call, so the table must not keep an earlier
    // result. This template has no DummyDriver, and the lookup falls back instead of returning
    // null.
    table->VehicleDistributions[0].Distribution = Mix({{&noDriver, 1}});
    EXPECT_EQ(table->GetVehicleDriver(vanCar), defaultDriver) << "a drawn template without a driver";
}

}  // namespace
