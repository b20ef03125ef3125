// A police car's siren: silent and dark until an officer sits in it, then the siren, the roof
// lights every half second and the map marks every 15 frames, red first; all of it off when
// the officer gets out on foot or the car goes back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/PoliceSiren.h"
#include "support/TestWorld.h"

namespace {

using game::PoliceSiren;

class PoliceSirenTest : public testing_support::WorldTest {
protected:
    // A police car whose siren is set up, with an officer in it or not.
    PoliceSiren& Car(bool officer) {
        engine::SceneObject& car = world->CreateObject("Police car");
        car.SetActive(false);
        siren = car.AddComponent<PoliceSiren>();
        source = car.AddComponent<engine::AudioSource>();
        siren->SirenAudioSource.Reset(source);
        siren->SirenSound = std::make_shared<engine::AudioClip>(engine::AudioClip{"Siren", 2.f});
        auto child = [&](const char* name) {
            engine::SceneObject& o = world->CreateObject(name);
            o.GetTransform().SetParent(&car.GetTransform(), false);
            return &o;
        };
        siren->RedLight.Reset(child("Red light"));
        siren->BlueLight.Reset(child("Blue light"));
        siren->RedMark.Reset(child("Red mark"));
        siren->BlueMark.Reset(child("Blue mark"));
        if (officer) driver = child("Seat")->AddComponent<game::DummyDriver>();
        car.SetActive(true);
        return *siren;
    }
    // Which of each pair shows: "R", "B" or "-" (neither), lights then marks.
    std::string Showing() const {
        auto pair = [](const PoliceSiren::Component*, engine::SceneObject* red, engine::SceneObject* blue) {
            return std::string(red->ActiveSelf() ? "R" : blue->ActiveSelf() ? "B" : "-");
        };
        return pair(siren, siren->RedLight.Get(), siren->BlueLight.Get()) +
               pair(siren, siren->RedMark.Get(), siren->BlueMark.Get());
    }
    void Steps(int n) { Frames(n, 0.02f); }

    PoliceSiren* siren = nullptr;
    engine::AudioSource* source = nullptr;
    game::DummyDriver* driver = nullptr;
};

TEST_F(PoliceSirenTest, AnOfficerAtTheWheelStartsTheSirenAndTheLightsTakeTurns) {
    PoliceSiren& s = Car(true);
    EXPECT_EQ(Showing(), "--") << "dark after creation";
    s.Init();
    Steps(9);  // 0.18 s: the officer is not looked for yet
    EXPECT_FALSE(s.working);
    Steps(2);
    ASSERT_TRUE(s.working);
    EXPECT_EQ(s.currentDummyDriver.Get(), driver);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), s.SirenSound);
    EXPECT_EQ(Showing(), "-R") << "the red mark at once";
    Steps(1);
    EXPECT_EQ(Showing(), "RR") << "the red light at the first step";
    // Then the frames at which each side changes, counted from the officer's seating (0).
    std::vector<int> lights, marks;
    std::string last = Showing();
    for (int step = 2; step <= 60; ++step) {
        Steps(1);
        const std::string now = Showing();
        if (now[0] != last[0]) lights.push_back(step);
        if (now[1] != last[1]) marks.push_back(step);
        last = now;
    }
    EXPECT_EQ(lights, (std::vector<int>{26, 51})) << "every half second";
    // The seating frame's own end is the first of the marks' 15.
    EXPECT_EQ(marks, (std::vector<int>{14, 29, 44, 59})) << "every 15 frames";

    // Getting out on foot switches everything off; whoever listened before still hears it.
    int heardBefore = 0;
    driver->DummyExitEvent = [&, chained = std::move(driver->DummyExitEvent)] {
        ++heardBefore;
        if (chained) chained();
    };
    driver->DummyExitEvent();
    EXPECT_EQ(heardBefore, 1);
    EXPECT_FALSE(s.working);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_EQ(Showing(), "--");
    Steps(60);
    EXPECT_EQ(Showing(), "--") << "the marks' routine stopped too";
}

TEST_F(PoliceSirenTest, WithoutAnOfficerTheCarStaysSilentAndDark) {
    PoliceSiren& s = Car(false);
    s.Init();
    Steps(60);
    EXPECT_FALSE(s.working);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Showing(), "--");
}

TEST_F(PoliceSirenTest, ACarGoneBackBeforeItsOfficerIsLookedForStaysOff) {
    PoliceSiren& s = Car(true);
    s.Init();
    Steps(5);
    s.DeInit();
    Steps(30);
    EXPECT_FALSE(s.working);
    EXPECT_EQ(Showing(), "--");
}

}  // namespace
