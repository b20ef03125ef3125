// The demo city's train played by fingers on its on-screen buttons: the hero on the first
// stop's platform is offered the train, boards it, drives it ahead for ten seconds, brakes,
// backs it up and gets off, the train left standing.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/train/TrainManager.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class TrainPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("train", 5u);
        ASSERT_FALSE(HasFatalFailure());
        if (PhysicsWorld* p = PhysicsWorld::Of(*world)) p->SyncTransforms();
        heroObject = world->FindWithTag("Player");
        ASSERT_NE(heroObject, nullptr);
        SceneObject* trainObject = world->Find("Train");
        ASSERT_NE(trainObject, nullptr);
        train = trainObject->GetComponent<SplineFollower>();
        hub = game::GameManager::Instance();
        ASSERT_NE(train, nullptr);
        ASSERT_NE(hub, nullptr);
        driving = hub->trainManager.Get();
        ASSERT_NE(driving, nullptr);
        Frames(30);
    }
    // An object by its path from a root, switched on or off.
    SceneObject& Ui(const std::string& path) {
        const size_t cut = path.find('/');
        SceneObject* root = world->Find(path.substr(0, cut));
        Transform* t = root && cut != std::string::npos ? root->GetTransform().FindChild(path.substr(cut + 1)) : nullptr;
        if (!t) throw std::runtime_error("no " + path);
        return t->Owner();
    }
    Vec3 HeroAt() const { return heroObject->GetTransform().Position(); }

    SceneObject* heroObject = nullptr;
    SplineFollower* train = nullptr;
    game::GameManager* hub = nullptr;
    game::TrainManager* driving = nullptr;
};

TEST_F(TrainPlayTest, TheHeroBoardsDrivesBrakesBacksAndLeavesTheTrain) {
    const char* button = "UI/Canvas/Game/Train Button";
    const char* panel = "UI/Canvas/Game/Train Panel";
    // The train waits at the first stop, standing, its engine running.
    EXPECT_FLOAT_EQ(train->Speed(), 0.f);
    EXPECT_TRUE(driving->trainEngine);
    EXPECT_FALSE(Ui(button).ActiveSelf());

    // On the platform beside it the train is offered.
    const Vec3 trainAt = train->GetTransform().Position();
    ASSERT_TRUE(game::PlayerInteractionsManager::Instance()->TeleportPlayerToPosition(trainAt + Vec3(3.1f, 1.05f, 0.f)));
    ASSERT_TRUE(FramesUntil(100, [&] { return Ui(button).ActiveSelf(); }));

    Tap(button);
    EXPECT_TRUE(hub->trainComponent.getInTrain);
    EXPECT_TRUE(Ui(panel).ActiveSelf());
    EXPECT_EQ(heroObject->GetTransform().Parent(), &Ui("Train/Driver").GetTransform());
    // The same button gets him off.
    EXPECT_TRUE(FramesUntil(100, [&] { return Ui(button).ActiveSelf(); }));

    // Ten seconds ahead: about 63 % of the top speed, never past it, the hero carried along.
    Tap("UI/Canvas/Game/Train Panel/Gas");
    const float startDistance = train->Distance();
    float fastest = 0.f;
    for (int i = 0; i < 500; ++i) {
        Frames(1);
        fastest = std::max(fastest, train->Speed());
    }
    EXPECT_NEAR(train->Speed(), 19.f, 0.6f);
    EXPECT_LE(fastest, 30.f);
    EXPECT_GT(train->Distance(), startDistance + 60.f);
    const Vec3 seat = Ui("Train/Driver").GetTransform().Position();
    EXPECT_LT(glm::distance(HeroAt(), seat), 1.5f);
    EXPECT_TRUE(Ui("Train/Front Lights").ActiveSelf());

    // The brake slows it toward a stop.
    Tap("UI/Canvas/Game/Train Panel/Brake");
    Frames(250);  // five seconds at rate 0.5: under a tenth of the speed
    EXPECT_LT(train->Speed(), 2.f);
    EXPECT_GT(train->Speed(), 0.f);

    // Reverse: through the standstill and backward, the rear lights on.
    Tap("UI/Canvas/Game/Train Panel/Reverse");
    ASSERT_TRUE(FramesUntil(500, [&] { return train->Speed() < -1.f; }));
    EXPECT_TRUE(Ui("Train/Rear Lights").ActiveSelf());
    EXPECT_FALSE(Ui("Train/Front Lights").ActiveSelf());

    // Off: the hero free of the train beside it, the train standing and braked.
    Tap(button);
    EXPECT_FALSE(hub->trainComponent.getInTrain);
    EXPECT_EQ(heroObject->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(Ui(panel).ActiveSelf());
    EXPECT_TRUE(driving->trainBrake);
    const float parked = train->Distance();
    Frames(100);
    EXPECT_FLOAT_EQ(train->Speed(), 0.f);
    EXPECT_FLOAT_EQ(train->Distance(), parked);
}

}  // namespace
