#pragma once
// The hero from his template, set up by a player manager as at start-up and steered through
// the typed input slots, on the locomotion tests' ground.

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/SphereCollider.h"
#include "game/input/InputManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/RagdollStatus.h"
#include "game/progress/stats/CharacterStatDisplay.h"
#include "tests/game/player/HeroFixture.h"

namespace hero_testing {

// Remembers every change the stat reports.
class RecordingDisplay : public game::CharacterStatDisplay {
public:
    std::vector<float> changes;
    void UpdateDisplayValue() override {}
    void OnChanged(float amount) override { changes.push_back(amount); }
};

class PlayerTest : public HeroTest {
protected:
    // The hero at `position`; `beforeSetUp` runs between his creation and his set-up.
    template <class F>
    game::Player& PlayerHero(const glm::vec3& position, F beforeSetUp) {
        engine::SceneObject* tpl = engine::TemplateLibrary::Of(*world).Find("Hero");
        EXPECT_NE(tpl, nullptr);
        hero = &world->Instantiate(*tpl, position, engine::Quaternion::Identity);
        controller = hero->GetComponent<game::AnimationController>();
        player = hero->GetComponent<game::Player>();
        beforeSetUp(*player);
        world->CreateObject("PlayerManager").AddComponent<game::PlayerManager>();
        physics->SyncTransforms();
        return *player;
    }
    game::Player& PlayerHero(const glm::vec3& position = {0.f, 0.f, 0.f}) {
        return PlayerHero(position, [](game::Player&) {});
    }

    // A slot stays filled until it is released (no preset clears it).
    template <class T>
    void Hold(game::InputType type, T value) {
        game::Input* slot = game::InputManager::Instance().GetInput(type);
        slot->Valid = true;
        slot->Value = value;
    }
    void Release(game::InputType type) { game::InputManager::Instance().GetInput(type)->Valid = false; }

    engine::SceneObject& Bone(const char* name, engine::Transform& parent, glm::vec3 local) {
        engine::SceneObject& bone = world->CreateObject(name);
        bone.GetTransform().SetParent(&parent, false);
        bone.GetTransform().SetLocalPosition(local);
        bone.AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
        bone.AddComponent<engine::Body>()->SetMass(5.f);
        return bone;
    }
    // A ragdoll template of loose bones under "metarig/mixamorig:Hips".
    engine::SceneObject& RagdollTemplate() {
        engine::SceneObject& root = world->CreateObject("HeroRagdoll");
        root.SetActive(false);
        root.AddComponent<engine::Animator>();
        engine::SceneObject& metarig = world->CreateObject("metarig");
        metarig.GetTransform().SetParent(&root.GetTransform(), false);
        engine::SceneObject& hips = Bone("mixamorig:Hips", metarig.GetTransform(), {0.f, 1.f, 0.f});
        Bone("chest", hips.GetTransform(), {0.f, 0.4f, 0.f});
        Bone("head", hips.GetTransform(), {0.f, 0.7f, 0.f});
        world->ConvertToTemplate(root);
        return root;
    }
    // The wake-up bridge's template, with the ragdoll's status.
    engine::SceneObject& WakeUpTemplate() {
        engine::SceneObject& root = world->CreateObject("WakeUp");
        root.SetActive(false);
        auto* bridge = root.AddComponent<game::RagdollWakeUper>();
        bridge->BlendTime = 0.5f;
        bridge->WakeUpFromBackAnimationLength = 1.f;
        bridge->WakeUpFromChestAnimLength = 1.f;
        root.AddComponent<game::RagdollStatus>();
        world->ConvertToTemplate(root);
        return root;
    }

    game::Player* player = nullptr;
};

}  // namespace hero_testing
