// Traffic lights: the sweep red, yellow, green and back with the end colours shown their full
// time in a row, lights of the same timings in step whenever they were switched on, lights of
// opposite phase never red together, the objects of the colour that shows, and lists that
// cannot run.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "game/population/TrafficLight.h"
#include "support/TestWorld.h"

namespace {

using game::TrafficLight;
using Color = TrafficLight::TrafficLightColor;

class TrafficLightTest : public testing_support::WorldTest {
protected:
    // A light with one lamp object per entry; `colors` give the entries' order.
    TrafficLight& Light(const std::string& name, bool redFirst, std::vector<std::pair<Color, float>> colors) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        auto* light = o.AddComponent<TrafficLight>();
        light->RedFirst = redFirst;
        for (const auto& [color, time] : colors) {
            engine::SceneObject& lamp = world->CreateObject(name + " lamp " + std::to_string(int(color)));
            lamp.GetTransform().SetParent(&o.GetTransform(), false);
            TrafficLight::LightObjects entry;
            entry.TrafficLight = color;
            entry.ActiveTime = time;
            entry.Objects.emplace_back(&lamp);
            light->LightAndObjects.push_back(std::move(entry));
        }
        o.SetActive(true);
        return *light;
    }
    static std::vector<std::pair<Color, float>> Rgy(float red, float yellow, float green) {
        return {{Color::Red, red}, {Color::Yellow, yellow}, {Color::Green, green}};
    }
    void Step() { world->Frame(0.02f); }
};

TEST_F(TrafficLightTest, SweepsRedYellowGreenAndBackEachColourItsFullTimeInARow) {
    TrafficLight& light = Light("Light", true, Rgy(10.f, 2.f, 10.f));
    EXPECT_FLOAT_EQ(light.cycleTime, 12.f);
    // Runs of one colour over 60 s; the first started in the middle of red's double showing.
    std::vector<std::pair<Color, int>> runs;
    for (int i = 0; i < 60 * 50; ++i) {
        const Color c = light.CurrentColor();
        if (runs.empty() || runs.back().first != c) runs.push_back({c, 0});
        ++runs.back().second;
        Step();
    }
    ASSERT_GE(runs.size(), 6u);
    EXPECT_EQ(runs[0].first, Color::Red);
    EXPECT_NEAR(runs[0].second, 250, 1) << "half of red: the light started at the turn of a sweep";
    const std::pair<Color, int> expected[] = {{Color::Yellow, 100}, {Color::Green, 500}, {Color::Yellow, 100}, {Color::Red, 500}};
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, expected[(i - 1) % 4].first) << "run " << i;
        EXPECT_NEAR(runs[i].second, expected[(i - 1) % 4].second, 1) << "run " << i;
    }
}

TEST_F(TrafficLightTest, LightsOfTheSameTimesSwitchedOnAtDifferentMomentsShowTheSameColour) {
    TrafficLight& early = Light("Early", true, Rgy(7.f, 1.5f, 5.f));
    for (int i = 0; i < 365; ++i) Step();  // 7.3 s
    TrafficLight& late = Light("Late", true, Rgy(7.f, 1.5f, 5.f));
    TrafficLight& opposite = Light("Opposite", false, Rgy(7.f, 1.5f, 7.f));
    TrafficLight& partner = Light("Partner", true, Rgy(7.f, 1.5f, 7.f));
    // Switched off and on again in the middle of a colour, as its sector does.
    int offAt = 30 * 50, onAt = 33 * 50 + 17;
    int bothRed = 0, differ = 0;
    for (int i = 0; i < 120 * 50; ++i) {
        if (i == offAt) late.Owner().SetActive(false);
        if (i == onAt) late.Owner().SetActive(true);
        if (late.Owner().ActiveSelf() && early.CurrentColor() != late.CurrentColor()) ++differ;
        if (opposite.CurrentColor() == Color::Red && partner.CurrentColor() == Color::Red) ++bothRed;
        Step();
    }
    EXPECT_EQ(differ, 0) << "the late light keeps in step";
    EXPECT_EQ(bothRed, 0) << "lights of opposite phase are never red together";
}

TEST_F(TrafficLightTest, OnlyTheObjectsOfTheColourShowingAreOn) {
    TrafficLight& light = Light("Light", false, Rgy(4.f, 1.f, 4.f));
    for (int i = 0; i < 20 * 50; ++i) {
        const Color c = light.CurrentColor();
        for (const TrafficLight::LightObjects& entry : light.LightAndObjects)
            ASSERT_EQ(entry.Objects[0]->ActiveSelf(), entry.TrafficLight == c) << "at step " << i;
        Step();
    }
}

TEST_F(TrafficLightTest, AListThatCannotRunIsLoggedAndTheLightStaysOff) {
    struct Case {
        const char* what;
        std::vector<std::pair<Color, float>> colors;
        const char* log;
    } cases[] = {
        {"empty", {}, "has no colours"},
        {"out of order", {{Color::Green, 5.f}, {Color::Yellow, 1.f}, {Color::Red, 5.f}}, "not in the order"},
        {"no time", Rgy(0.f, 0.f, 0.f), "no time"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        TrafficLight& light = Light(c.what, true, c.colors);
        for (int i = 0; i < 50; ++i) Step();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log)) << c.what;
        EXPECT_EQ(light.CurrentColor(), Color::None) << c.what;
        for (const TrafficLight::LightObjects& entry : light.LightAndObjects)
            EXPECT_FALSE(entry.Objects[0]->ActiveSelf()) << c.what;
    }
}

}  // namespace
