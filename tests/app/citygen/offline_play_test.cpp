// The shipped city when the device loses its network: the device's alert comes up over the
// game within a second, a finger on its button while still offline brings it straight back,
// and once the network is back the same finger closes it for good.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/services/NativeAlert.h"
#include "engine/ui/Text.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class OfflinePlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("offline-play", 5u);
        ASSERT_FALSE(HasFatalFailure());
        Frames(30);
    }
    void TearDown() override {
        Device().internetReachability = Reachability::ViaLocalNetwork;
        GameSceneTest::TearDown();
    }
    size_t Alerts() { return world->FindObjectsOfType<NativeAlert>().size(); }
};

TEST_F(OfflinePlayTest, TheAlertHoldsThePlayerUntilTheNetworkIsBack) {
    EXPECT_EQ(Alerts(), 0u);
    Device().internetReachability = Reachability::NotReachable;
    Frames(70);
    ASSERT_EQ(Alerts(), 1u);
    EXPECT_EQ(world->Find("NativeAlert/Shade/Box/Title")->GetComponent<Text>()->GetText(), "No Internet Connection");

    Tap("NativeAlert/Shade/Box/Button");
    EXPECT_EQ(Alerts(), 1u) << "still offline: the alert is back at once";

    Device().internetReachability = Reachability::ViaCarrier;
    Tap("NativeAlert/Shade/Box/Button");
    Frames(120);
    EXPECT_EQ(Alerts(), 0u);
}

}  // namespace
