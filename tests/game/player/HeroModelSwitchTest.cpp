// Switching the hero's model for another one (a character item) and back: the player
// manager's SwitchPlayer and ResetPlayer, and the test-build button that runs them.

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"

#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/config/EmptyConfig.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/SuperKick.h"
#include "game/progress/powerups/GameItemPlayerChanger.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/shell/ShopManager.h"
#include "game/shell/debug/PlayerTools.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using hero_testing::PlayerTest;

// A camera mode of any kind that does nothing.
class KindMode : public game::CameraMode {
public:
    game::Modes::Type kind = game::Modes::Type::ThirdPerson;
    game::Modes::Type Type() const override { return kind; }
};

class HeroModelSwitchTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Ground();
        // The game camera with an on-foot start mode and a fly mode, and its collision.
        engine::SceneObject& root = world->CreateObject("GameCamera");
        root.SetActive(false);
        engine::SceneObject& cam = Child(root, "Main Camera");
        cam.AddComponent<engine::Camera>();
        onFoot = Mode(root, "OnFoot", game::Modes::Type::ThirdPerson);
        fly = Mode(root, "Fly", game::Modes::Type::Fly);
        cameras = cam.AddComponent<game::CameraManager>();
        cameras->ActivateModeOnStart.Reset(onFoot);
        engine::SceneObject& collisionObject = Child(root, "Collision");
        collision = collisionObject.AddComponent<game::CollisionConfig>();
        collisionObject.AddComponent<game::CameraCollision>();
        root.SetActive(true);

        ragdoll = &RagdollTemplate();
        hero_ = &PlayerHero({1.f, 0.f, 2.f}, [&](game::Player& p) { p.Ragdoll.Reset(ragdoll); });
        Steps(2);
        players = game::PlayerManager::Instance();
        second = &SecondModel();
    }

    static engine::SceneObject& Child(engine::SceneObject& root, const char* name) {
        engine::SceneObject& o = root.GetWorld().CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform());
        return o;
    }
    KindMode* Mode(engine::SceneObject& root, const char* name, game::Modes::Type kind) {
        engine::SceneObject& o = Child(root, name);
        o.AddComponent<game::EmptyConfig>();
        auto* mode = o.AddComponent<KindMode>();
        mode->kind = kind;
        return mode;
    }
    // A second hero model: the hero's template whose record asks for the fly camera and the
    // transformer's camera collision.
    engine::SceneObject& SecondModel() {
        engine::SceneObject* tpl = engine::TemplateLibrary::Of(*world).Find("Hero");
        engine::SceneObject& model = world->Instantiate(*tpl);
        model.SetActive(false);
        model.SetName("SecondHero");
        game::PlayerSetuperHelper* record = game::PlayerManager::RecordOf(model);
        record->CameraModeType = game::Modes::Type::Fly;
        record->CollisionConfigName = "Transformer";
        model.GetComponent<game::Player>()->Ragdoll.Reset(ragdoll);
        world->ConvertToTemplate(model);
        return model;
    }
    int LivePlayers() const {
        int n = 0;
        for (game::Player* p : world->FindObjectsOfType<game::Player>(true))
            if (!p->IsDestroyPending()) ++n;
        return n;
    }

    game::CameraManager* cameras = nullptr;
    game::CollisionConfig* collision = nullptr;
    KindMode *onFoot = nullptr, *fly = nullptr;
    engine::SceneObject* ragdoll = nullptr;
    game::Player* hero_ = nullptr;
    game::PlayerManager* players = nullptr;
    engine::SceneObject* second = nullptr;
};

// The new model stands where the hero stood, is the hero for everybody (the registry, the
// camera, its own ragdoll) and plays with its record's camera mode and collision; the scene's
// own hero is only switched off, with his ragdoll.
TEST_F(HeroModelSwitchTest, SwitchingPutsTheNewModelInTheHerosPlace) {
    hero_->GetTransform().SetForward({1.f, 0.f, 0.f});
    const glm::vec3 at = hero_->GetTransform().Position();
    engine::SceneObject* defaultRagdoll = players->PlayerRagdoll();
    ASSERT_NE(defaultRagdoll, nullptr);

    players->SwitchPlayer(*second);
    game::Player* now = players->Player();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, hero_);
    EXPECT_FALSE(players->PlayerIsDefault());
    EXPECT_FALSE(players->IsOriginalPlayer());
    EXPECT_FALSE(hero_->Owner().ActiveSelf());
    EXPECT_NEAR(glm::distance(now->GetTransform().Position(), at), 0.f, 1e-4f);
    EXPECT_NEAR(now->GetTransform().Forward().x, 1.f, 1e-4f);
    EXPECT_EQ(game::EntityManager::Instance().Player(), now);
    EXPECT_EQ(cameras->CameraTarget.Get(), &now->GetTransform());
    EXPECT_EQ(cameras->ActivateModeOnStart.Get(), fly);
    EXPECT_EQ(collision->GetCurrentMode(), "Transformer");
    EXPECT_EQ(players->WeaponController(), now->GetComponent<game::WeaponController>());
    EXPECT_EQ(players->AnimationController(), now->GetComponent<game::AnimationController>());

    engine::SceneObject* newRagdoll = players->PlayerRagdoll();
    ASSERT_NE(newRagdoll, nullptr);
    EXPECT_NE(newRagdoll, defaultRagdoll);
    EXPECT_FALSE(newRagdoll->ActiveSelf());
    Steps(1);
    EXPECT_FALSE(defaultRagdoll->IsDestroyPending()) << "the default ragdoll is kept for the way back";
    EXPECT_EQ(LivePlayers(), 2);
}

// Back to the scene's own hero in the place and facing of the model in use: one model and one
// ragdoll are left, the camera follows him in its start mode, the collision is "Default".
TEST_F(HeroModelSwitchTest, ResettingBringsTheDefaultModelBack) {
    engine::SceneObject* defaultRagdoll = players->PlayerRagdoll();
    players->SwitchPlayer(*second);
    Steps(2);
    game::Player* other = players->Player();
    engine::Ref<engine::SceneObject> otherModel(&other->Owner());
    engine::Ref<engine::SceneObject> otherRagdoll(players->PlayerRagdoll());
    other->GetTransform().SetPosition({6.f, 0.f, -3.f});
    other->GetTransform().SetForward({0.f, 0.f, -1.f});

    players->ResetPlayer();
    EXPECT_EQ(players->Player(), hero_);
    EXPECT_TRUE(players->PlayerIsDefault());
    EXPECT_TRUE(players->IsOriginalPlayer());
    EXPECT_TRUE(hero_->Owner().ActiveSelf());
    EXPECT_NEAR(glm::distance(hero_->GetTransform().Position(), glm::vec3(6.f, 0.f, -3.f)), 0.f, 1e-4f);
    EXPECT_NEAR(hero_->GetTransform().Forward().z, -1.f, 1e-4f);
    EXPECT_EQ(players->PlayerRagdoll(), defaultRagdoll);
    EXPECT_FALSE(defaultRagdoll->ActiveSelf());
    EXPECT_EQ(cameras->CameraTarget.Get(), &hero_->GetTransform());
    EXPECT_EQ(cameras->ActivateModeOnStart.Get(), onFoot);
    EXPECT_EQ(collision->GetCurrentMode(), "Default");
    EXPECT_EQ(game::EntityManager::Instance().Player(), hero_);

    Steps(1);
    EXPECT_FALSE(otherModel.Live());
    EXPECT_FALSE(otherRagdoll.Live());
    EXPECT_EQ(LivePlayers(), 1);
}

// A switch from one borrowed model to another destroys the first; a reset while the scene's
// own hero is in use changes nothing.
TEST_F(HeroModelSwitchTest, ASecondSwitchDestroysTheBorrowedModelAndAResetOfTheDefaultDoesNothing) {
    players->ResetPlayer();
    EXPECT_EQ(players->Player(), hero_);
    EXPECT_TRUE(hero_->Owner().ActiveSelf());
    EXPECT_EQ(cameras->ActivateModeOnStart.Get(), onFoot);

    players->SwitchPlayer(*second);
    engine::Ref<engine::SceneObject> first(&players->Player()->Owner());
    players->SwitchPlayer(*second);
    Steps(1);
    EXPECT_FALSE(first.Live());
    EXPECT_FALSE(hero_->Owner().ActiveSelf());
    EXPECT_EQ(LivePlayers(), 2);
}

// The test-build button switches to its model and back.
TEST_F(HeroModelSwitchTest, TheSwitchTestButtonSwitchesAndResets) {
    auto* button = world->CreateObject("Switch").AddComponent<game::PlayerSwitchTest>();
    button->StartTest();
    EXPECT_EQ(players->Player(), hero_) << "without a model nothing is switched";
    button->NewPlayerPref.object.Reset(second);
    button->StartTest();
    EXPECT_NE(players->Player(), hero_);
    button->StopTest();
    EXPECT_EQ(players->Player(), hero_);
}

// Character items take turns: a second one switched on while the first runs switches the
// first off (the scene's hero back) before its own body comes in; switched off, the scene's
// hero returns.
TEST_F(HeroModelSwitchTest, ACharacterItemSwitchedOnTurnsAnyOtherOffFirst) {
    world->CreateObject("Stuff").AddComponent<game::StuffManager>();
    game::ShopManager::LoadBI();
    engine::SceneObject* third = &SecondModel();
    auto changer = [&](int id, engine::SceneObject* body) {
        auto* item = world->CreateObject("Changer" + std::to_string(id)).AddComponent<game::GameItemPlayerChanger>();
        item->ID = id;
        item->NewPlayerPrefab.object.Reset(body);
        game::ShopManager::SetBIValue(id, 1);
        item->OnBuy();
        return item;
    };
    game::GameItemPlayerChanger* a = changer(41, second);
    game::GameItemPlayerChanger* b = changer(42, third);

    a->Activate();
    game::Player* asA = players->Player();
    ASSERT_NE(asA, hero_);
    b->Activate();
    EXPECT_FALSE(a->isActive);
    EXPECT_TRUE(b->isActive);
    game::Player* asB = players->Player();
    ASSERT_NE(asB, nullptr);
    EXPECT_NE(asB, hero_) << "the first one's reset came before the second one's switch";
    EXPECT_NE(asB, asA);
    ASSERT_EQ(game::StuffManager::ActivePowerUps().size(), 1u);
    EXPECT_EQ(game::StuffManager::ActivePowerUps()[0].Get(), b);

    b->Deactivate();
    EXPECT_EQ(players->Player(), hero_);
    EXPECT_TRUE(players->PlayerIsDefault());
    // Off while already off still brings the scene's hero back, and changes nothing then.
    b->Deactivate();
    EXPECT_EQ(players->Player(), hero_);
}

}  // namespace

namespace {

// The content's second hero model brings its own ragdoll and a record without rope or flight.
TEST_F(HeroModelSwitchTest, TheContentsSecondModelPlaysWithItsOwnRagdoll) {
    engine::SceneObject* tpl = engine::TemplateLibrary::Of(*world).Find("HeroSecond");
    ASSERT_NE(tpl, nullptr);
    engine::SceneObject* defaultRagdoll = players->PlayerRagdoll();
    players->SwitchPlayer(*tpl);
    game::Player* now = players->Player();
    ASSERT_NE(now, hero_);
    const auto* record = now->GetComponent<game::PlayerSetuperHelper>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->PlayerScript.Get(), now);
    EXPECT_FALSE(record->Rope);
    EXPECT_FALSE(record->SuperFly);
    engine::SceneObject* ragdoll = players->PlayerRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_NE(ragdoll, defaultRagdoll);
    EXPECT_NE(ragdoll->GetTransform().FindChild("metarig"), nullptr);
    // The hero's figure on its hips, in its own colours.
    const engine::Transform* torso = now->GetTransform().FindChild("metarig/mixamorig:Hips/Figure/Spine/Shape");
    ASSERT_NE(torso, nullptr);
    const auto* paint = torso->Owner().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(paint->SharedMaterial(), nullptr);
    EXPECT_EQ(paint->SharedMaterial()->Name(), "SecondSuit");
    Steps(5);
    EXPECT_EQ(players->Player(), now);
}

}  // namespace
