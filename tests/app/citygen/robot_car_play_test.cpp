// The demo city's robot cars. The hero who buys and switches on the store's player changer by
// clicks is the robot: the Action key (E) folds him into his car, which the W key drives, and E again puts him back
// on his feet. A hostile robot car of the traffic finds the hero, chases him down, stops beside
// him and turns into its robot, which goes for him.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "app/city/DesktopPlayWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/ShopManager.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/transformer/DrivableCarForTransformer.h"
#include "game/vehicles/transformer/Transformer.h"
#include "game/vehicles/transformer/TransformerAutopilot.h"
#include "tests/game/shell/store/StoreDays.h"

namespace {

using game::Transformer;
using game::TransformerForm;

class RobotCarPlayTest : public testing_support::DesktopPlayWorld {
protected:
    // The base class makes the world, so everything else follows it. The second test may play for
    // over two minutes, well past the 65 s at which the rating prompt would come up, so the prompt
    // and the ad breaks are switched off beforehand.
    void SetUp() override {
        DesktopPlayWorld::SetUp();
        WithoutAdBreaks();
        AlreadyRated();
        entry = game::PlayerInteractionsManager::Instance();
        ASSERT_NE(entry, nullptr);
        Frames(30);
    }
    // The key is held for two frames and one more passes after its release, so checks that follow
    // a Press see the game three frames later.
    void Press(SDL_Keycode key) {
        Key(key, true);
        Frames(2);
        Key(key, false);
        Frames(1);
    }
    // A click on the on-screen button at this path, which must be showing.
    void ClickOn(const char* path) {
        // A missing object or button ends up as a null button and fails the check below with its
        // path. The ASSERT leaves only this helper and the test itself runs on, which is why the
        // test asserts for itself that the shop opened and closed.
        engine::SceneObject* object = world->Find(path);
        const engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        ASSERT_TRUE(Shown(button)) << path;
        Click(*button);
    }
    // Looked up afresh on each call, because the player can change during a test, and null while
    // there is no manager.
    game::Player* Hero() const {
        game::PlayerManager* players = game::PlayerManager::Instance();
        return players ? players->Player() : nullptr;
    }

    game::PlayerInteractionsManager* entry = nullptr;
};

TEST_F(RobotCarPlayTest, TheRobotHeroFoldsIntoHisCarByTheActionKeyDrivesItAndUnfolds) {
    // The store's player changer, bought and switched on by clicks, makes the hero the robot.
    store_test::NoSalesToday();
    // With no sale on, the changer costs 100, so 500 must leave 400. Each click needs its button
    // to be showing, so category, item, purchase and equipping have to come in this order.
    game::PlayerInfoManager::SetMoney(500);
    ClickOn("UI/Canvas/Game/StoreButton");
    ASSERT_TRUE(game::ShopManager::IsOpen());
    ClickOn("UI/Canvas/Shop/Categories/Bonuses");
    ClickOn("UI/Canvas/Shop/Elements/Bonuses/Viewport/Content/Player changer");
    ClickOn("UI/Canvas/Shop/BuyPanel/BuyButton");
    EXPECT_EQ(game::PlayerInfoManager::Money(), 400);
    ClickOn("UI/Canvas/Shop/EquipButton");
    ClickOn("UI/Canvas/Shop/Close");
    ASSERT_FALSE(game::ShopManager::IsOpen());
    ASSERT_TRUE(FramesUntil(50, [&] { return Hero() && Hero()->IsTransformer; })) << "the hero did not become the robot";
    game::Player* robot = Hero();
    Transformer* shape = robot->GetComponent<Transformer>();
    ASSERT_NE(shape, nullptr);
    Frames(60);
    // The one reference for both changes: the car form must start with this health, and the robot
    // must still have it at the end.
    const float health = robot->Health.Current;

    Press(SDLK_e);
    EXPECT_TRUE(shape->transformating);
    // The change takes time: transformating is set soon after the key, but currentForm becomes Car
    // only when the folding is done. The wait allows 250 frames, 5 s of 20 ms frames.
    ASSERT_TRUE(FramesUntil(250, [&] { return shape->currentForm == TransformerForm::Car; }));
    EXPECT_FALSE(shape->transformating);
    EXPECT_TRUE(entry->inVehicle);
    // The cast gives null both for an empty reference and for an ordinary car, so the one check
    // below covers both.
    auto* car = dynamic_cast<game::DrivableCarForTransformer*>(entry->LastDrivableVehicle.Get());
    ASSERT_NE(car, nullptr) << "the hero sits in his car form";
    EXPECT_EQ(shape->Car(), &car->Owner());
    ASSERT_NE(car->GetVehicleStatus(), nullptr);
    EXPECT_TRUE(car->GetVehicleStatus()->SharesHealth());
    EXPECT_FLOAT_EQ(car->GetVehicleStatus()->HealthStat().Current, health);

    // W drives the car form.
    const glm::vec3 parked = car->GetTransform().Position();
    // Two seconds of throttle, then one second with the key up before the distance is measured.
    Key(SDLK_w, true);
    Frames(100);
    Key(SDLK_w, false);
    Frames(50);
    EXPECT_GT(glm::distance(car->GetTransform().Position(), parked), 3.f) << "the car form drives";

    Press(SDLK_e);
    EXPECT_TRUE(shape->transformating);
    // The hero leaves the car when unfolding begins, not when it ends, and the car is handed back
    // at that moment. The car pointer taken above must not be used from here on.
    EXPECT_FALSE(entry->inVehicle);
    EXPECT_EQ(shape->Car(), nullptr) << "the car went back to the pool at once";
    // Waits for both the form and the end of the change, since the robot can be expected to walk
    // only once both hold.
    ASSERT_TRUE(FramesUntil(250, [&] { return shape->currentForm == TransformerForm::Robot && !shape->transformating; }));
    EXPECT_TRUE(robot->IsActiveAndEnabled()) << "the robot walks again";
    EXPECT_FLOAT_EQ(robot->Health.Current, health) << "neither form mended nor hurt the robot";
}

TEST_F(RobotCarPlayTest, AHostileRobotCarFindsChasesAndAttacksTheHero) {
    game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    ASSERT_FALSE(traffic->TransformerVehiclesPrefab.empty());
    // Robot cars come every few seconds from now on, rather than after minutes of play.
    traffic->TransformerSpawnCooldown = traffic->deffTransformerSpawnTime = 2.f;
    // Comes after the new times are set, so that the wait already running is replaced by the short
    // one.
    traffic->ResetTransformersSpawnTime();
    const float health = hero->Health.Current;

    game::TransformerAutopilot* pilot = nullptr;
    // Cars may leave the traffic between frames, so an empty reference is skipped. Only a pilot
    // already at work counts; a robot car with an idle one is passed over. The limit is 30 s at 50
    // frames a second.
    ASSERT_TRUE(FramesUntil(30 * 50, [&] {
        for (const engine::Ref<game::DrivableVehicle>& ref : traffic->spawnedVehicle)
            if (game::DrivableVehicle* car = ref.Get())
                if (auto* p = car->GetComponentInChildren<game::TransformerAutopilot>(); p && p->IsWorking()) pilot = p;
        return pilot != nullptr;
    })) << "no robot car came";
    const engine::Ref<game::TransformerAutopilot> pilotRef(pilot);
    // Held as a reference and not as a pointer, because the car is given up during the chase and
    // must be looked up again on each frame.
    engine::Ref<game::DrivableVehicle> carRef(pilot->drivableVehicle);
    // Measured on the ground plane to where the hero is now, so a difference in height does not
    // count.
    const auto distance = [&](const engine::Transform& t) {
        glm::vec3 d = t.Position() - hero->GetTransform().Position();
        d.y = 0.f;
        return glm::length(d);
    };
    const float first = distance(carRef->GetTransform());
    // Starts at the first distance and can only shrink, so a car that never comes closer leaves
    // the two equal and fails the check below. It is updated only while the car is active, as a
    // car back in the pool no longer tells where the chase got to.
    float nearest = first;
    Transformer* robot = nullptr;
    ASSERT_TRUE(FramesUntil(90 * 50, [&] {
        if (game::DrivableVehicle* car = carRef.Get(); car && car->Owner().ActiveInHierarchy())
            nearest = std::min(nearest, distance(car->GetTransform()));
        std::array<Transformer*, 8> robots{};
        // Looks at up to eight robots in use and leaves out the hero's own Transformer, so that he
        // is never taken for his pursuer.
        const int n = game::PoolManager::InstanceOrNull()->GetItemInUse<Transformer>(robots);
        for (int i = 0; i < n; ++i)
            if (robots[size_t(i)] != hero->GetComponent<Transformer>()) robot = robots[size_t(i)];
        return robot != nullptr;
    })) << "the robot car never turned into its robot; it came from " << first << " m to " << nearest << " m";
    EXPECT_LT(nearest, 25.f) << "it stopped beside the hero";
    EXPECT_LT(nearest, first);
    EXPECT_FALSE(carRef.Get() && carRef->Owner().ActiveInHierarchy()) << "its car went back to the pool";

    // Standing, the robot goes for the hero.
    ASSERT_TRUE(FramesUntil(5 * 50, [&] { return robot->currentForm == TransformerForm::Robot && !robot->transformating; }));
    game::BaseNPC* npc = robot->GetComponent<game::BaseNPC>();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), game::BaseNPC::NPCControllerType::Smart);
    // Compared with the health noted before any robot car came; the wait ends at the first loss.
    EXPECT_TRUE(FramesUntil(30 * 50, [&] { return hero->Health.Current < health; })) << "the robot never hurt the hero";
}

}  // namespace
