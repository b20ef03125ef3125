/*
 * Checks two watchers against a device and a local web service that the test controls: one fetches
 * a country and sets a process-wide flag when the trimmed answer is exactly RU, the other opens an
 * alert while the device is offline. Both fixtures put a component into a test world, set the
 * outside state, run frames and then read the flag, the log or the alert. The flag, the device
 * record and the time scale outlive a world, so the fixtures put them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "engine/services/LocalHttp.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/RectLayout.h"
#include "game/services/CountryChecker.h"
#include "game/services/InternetCheck.h"
#include "support/TestWorld.h"

namespace {

using engine::LogLevel;
using engine::Reachability;
using game::CountryChecker;
using game::InternetCheck;

class CountryCheckerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The flag is static and survives the world, so a test that left it set would decide the
        // outcome of the next one.
        CountryChecker::russiaCountry = false;
    }
    void TearDown() override {
        CountryChecker::russiaCountry = false;
        WorldTest::TearDown();
    }
    engine::LocalHttp& Web() { return *engine::OutsideServices::Of(*world).LocalWeb(); }
    // A checker whose request the test answers itself.
    CountryChecker& Checker() {
        engine::SceneObject& o = world->CreateObject("Services");
        // Keeps the checker asleep until country is emptied, because that field is the setting
        // from which a local answer can come; with it empty, the scripted answer decides.
        o.SetActive(false);
        CountryChecker* c = o.AddComponent<CountryChecker>();
        c->country.clear();
        o.SetActive(true);
        return *c;
    }
};

TEST_F(CountryCheckerTest, OnlyAnExactRuAfterTrimmingSetsTheFlag) {
    struct Case {
        const char* answer;
        bool russia;
        const char* logged;
    } cases[] = {
        {"RU\n", true, "Current country: RU"}, {" RU ", true, "Current country: RU"},   {"ru", false, "Current country: ru"},
        {"RUS", false, "Current country: RUS"}, {"GB", false, "Current country: GB"}, {"", false, "Current country: "},
    };
    for (const Case& c : cases) {
        // A checker does not lower the flag, so without this line the GB and empty cases would
        // still see the true left by the RU cases.
        CountryChecker::russiaCountry = false;
        engine::LogCapture log;
        Web().Answer("http://127.0.0.1:8080/country", c.answer);
        Checker();
        Frames(2);
        EXPECT_EQ(CountryChecker::russiaCountry, c.russia) << "\"" << c.answer << "\"";
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.logged)) << "\"" << c.answer << "\"";
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST_F(CountryCheckerTest, AFailedOrUnansweredRequestLogsAndLeavesTheFlagClear) {
    {
        engine::LogCapture log;
        Web().Fail("http://127.0.0.1:8080/country", "Cannot connect to destination host");
        Checker();
        Frames(2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Error fetching country: Cannot connect to destination host"));
        EXPECT_FALSE(CountryChecker::russiaCountry);
    }
    {
        // A service that never answers in time: the request gives up at its timeout.
        engine::LogCapture log;
        // The answer is due after 60 s and the limit is 10 s. Counting 60 frames to a second, 540
        // frames stop at 9 s with nothing logged, and 120 more reach 11 s, past the limit but well
        // before the answer.
        Web().Answer("http://127.0.0.1:8080/country", "RU", 60.f);
        Checker().timeoutSeconds = 10.f;
        Frames(9 * 60);
        EXPECT_FALSE(log.Contains("fetching country"));
        Frames(2 * 60);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Error fetching country: Request timeout"));
        EXPECT_FALSE(CountryChecker::russiaCountry);
        EXPECT_EQ(Web().Pending(), 0u);
    }
}

TEST_F(CountryCheckerTest, TheLocalStandInAnswersWithTheSettingOncePerChecker) {
    engine::LogCapture log;
    engine::SceneObject& o = world->CreateObject("Services");
    o.SetActive(false);
    o.AddComponent<CountryChecker>()->country = " RU\r\n";
    o.SetActive(true);
    Frames(3);
    EXPECT_TRUE(CountryChecker::russiaCountry);
    EXPECT_EQ(Web().RequestsMade(), 1);
    // Once set, the flag stays for the run, whatever a later answer says.
    Web().Answer("http://127.0.0.1:8080/country", "GB");
    Checker();
    Frames(2);
    EXPECT_TRUE(CountryChecker::russiaCountry);
}

TEST_F(CountryCheckerTest, AnAnswerAfterTheCheckerIsGoneIsDropped) {
    engine::LogCapture log;
    Web().Answer("http://127.0.0.1:8080/country", "RU", 1.f);
    CountryChecker& c = Checker();
    // Two frames get the request under way, and 90 more after the destruction run past its 1 s
    // delay, so the answer falls due with no checker left to take it.
    Frames(2);
    world->Destroy(&c.Owner());
    Frames(90);
    EXPECT_FALSE(CountryChecker::russiaCountry);
    EXPECT_FALSE(log.Contains("country"));
    EXPECT_EQ(Web().Pending(), 0u);
}

class InternetCheckTest : public testing_support::WorldTest {
protected:
    void TearDown() override {
        // The device record and the time scale belong to the process; an offline or paused state
        // left here would leak into later tests.
        engine::Device() = engine::DeviceInfo{};
        engine::Time::SetTimeScale(1.f);
        WorldTest::TearDown();
    }
    InternetCheck& Check() { return *world->CreateObject("Scene").AddComponent<InternetCheck>(); }
    static void Go(Reachability r) { engine::Device().internetReachability = r; }
    int AlertsOnScreen() {
        return int(world->FindObjectsOfType<engine::NativeAlert>().size());
    }
    // Taps the open alert's button with a finger.
    void TapAlertButton(InternetCheck& check) {
        // A failed assertion returns from this helper only; the calling test runs on and still
        // needs checks of its own.
        ASSERT_TRUE(check.alert);
        // Opposite corners 0 and 2 give the button's centre: (100, 40) and (300, 80) would put the
        // finger at (200, 60).
        const auto corners = check.alert->ButtonObject()->GetComponent<engine::RectLayout>()->WorldCorners();
        auto& input = engine::InputSystem::Of(*world);
        input.BeginTouch(0, {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f});
        // Press and release go in separate frames, so the input system sees the finger down before
        // it sees it lift.
        Frames(1);
        input.EndTouch(0);
        Frames(1);
    }
};

TEST_F(InternetCheckTest, GoingOfflineOpensOneAlertThatReopensWhileStillOffline) {
    engine::LogCapture log;
    InternetCheck& check = Check();
    Frames(3);
    EXPECT_FALSE(check.alert);
    Go(Reachability::NotReachable);
    Frames(70);
    ASSERT_TRUE(check.alert);
    EXPECT_EQ(check.alert->Title(), "No Internet Connection");
    EXPECT_EQ(check.alert->Message(), "Check Your Internet Connection And Try Again.");
    EXPECT_TRUE(log.Contains("No internet connection"));
    // Staying offline, and the scene's retry button, open no second alert.
    Frames(200);
    check.Retry_Btn_Clicked();
    Frames(2);
    EXPECT_EQ(AlertsOnScreen(), 1);

    // Closed while still offline: the next one is there at once.
    engine::NativeAlert* first = check.alert.Get();
    TapAlertButton(check);
    ASSERT_TRUE(check.alert);
    EXPECT_NE(check.alert.Get(), first);
    EXPECT_EQ(AlertsOnScreen(), 1);

    // Back online: closing it ends the alerts, and the watch picks up going offline again.
    Go(Reachability::ViaCarrier);
    TapAlertButton(check);
    EXPECT_FALSE(check.alert);
    Frames(180);
    EXPECT_EQ(AlertsOnScreen(), 0);
    Go(Reachability::NotReachable);
    Frames(70);
    EXPECT_TRUE(check.alert);
    EXPECT_EQ(AlertsOnScreen(), 1);
}

TEST_F(InternetCheckTest, TheWatchLooksOnceASecondOfRealTimeAlsoWhilePaused) {
    InternetCheck& check = Check();
    Frames(3);
    engine::Time::SetTimeScale(0.f);
    Go(Reachability::NotReachable);
    // The first look comes at the start, within the 3 frames above. 3 + 30 = 33 frames fall short
    // of the next one and 73 are past it, although game time stands still.
    Frames(30);
    EXPECT_FALSE(check.alert) << "not looked yet within the second";
    Frames(40);
    EXPECT_TRUE(check.alert);
}

TEST_F(InternetCheckTest, TheAlertOutlivesAWatcherThatIsGone) {
    Go(Reachability::NotReachable);
    InternetCheck& check = Check();
    Frames(3);
    ASSERT_TRUE(check.alert);
    engine::NativeAlert* alert = check.alert.Get();
    world->Destroy(&check.Owner());
    Frames(1);
    // While a watcher lives, closing an alert offline opens the next one; with the watcher
    // destroyed, the press must close this one and open none.
    alert->Press();
    Frames(2);
    EXPECT_EQ(AlertsOnScreen(), 0);
}

}  // namespace
