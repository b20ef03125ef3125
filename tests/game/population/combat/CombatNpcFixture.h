/*
 * Sets up the scene and the templates that combat NPC tests share, then builds NPCs from them on
 * request. SetUp runs first and leaves its templates behind the pointers quiet, smart and
 * weaponSet; Thug wires a new NPC to them and starts it on the quiet controller, and Fighter swaps
 * in the combat one and returns it. A test can hand Thug a weapon set of its own, made with
 * WeaponSetTemplate, and reach the pistol in use through GunOf.
 */
#pragma once
// A world for fighting NPCs: flat ground, a hero, and gang members whose combat controller
// (weapon holder, animation controller and agent on the pooled controller object) draws a
// pooled weapon set of a pistol in the right hand and a bat in the left.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/HumanoidNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/combat/NPCSensor.h"
#include "game/population/combat/WeaponForSmartHumanoidNPC.h"
#include "game/combat/CombatWorld.h"

namespace testing_support {

// A derived fixture that overrides SetUp must call this one first, because Thug links each NPC to
// the templates made there.
class CombatNpcWorld : public CombatWorld {
protected:
    using Kind = game::BaseNPC::NPCControllerType;

    void SetUp() override {
        CombatWorld::SetUp();
        engine::SceneObject& ground = world->CreateObject("Ground");
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0 and a thug placed
        // at height 0 is level with the surface.
        ground.GetTransform().SetPosition(glm::vec3(0.f, -0.5f, 0.f));
        ground.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(200.f, 1.f, 200.f));
        quiet = &Template("Quiet", [](engine::SceneObject& o) { o.AddComponent<game::BaseControllerNPC>(); });
        smart = &Template("Smart", [this](engine::SceneObject& o) {
            auto* c = o.AddComponent<game::SmartHumanoidController>();
            c->WeaponController.Reset(o.AddComponent<game::SmartHumanoidWeaponController>());
            c->AnimationController.Reset(o.AddComponent<game::SmartHumanoidAnimationController>());
            c->AnimationController->GroundLayerMask = 1u;
            // A sight of 6 m.
            engine::SceneObject& sight = Child(o, "Sight");
            auto* sphere = sight.AddComponent<engine::SphereCollider>();
            sphere->SetIsTrigger(true);
            sphere->SetRadius(6.f);
            // The sensor sits on the trigger's own object and is linked by hand to the controller
            // on the parent.
            sight.AddComponent<game::NPCSensor>()->SmartNpcController.Reset(c);
        });
        weaponSet = &WeaponSetTemplate("PistolAndBat", 30, true);
    }

    // A template made by `build` on a fresh inactive object.
    template <class Build>
    engine::SceneObject& Template(const std::string& name, Build&& build) {
        // The object is switched off before `build` adds anything, so it is put together while
        // inactive and becomes a template only once complete, children included.
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        build(o);
        world->ConvertToTemplate(o);
        return o;
    }

    // A weapon set: a pistol (magazine 10, the reserve given) under the right placeholder and,
    // with `bat`, a bat under the left one.
    engine::SceneObject& WeaponSetTemplate(const std::string& name, int reserve, bool bat) {
        return Template(name, [&](engine::SceneObject& root) {
            auto* set = root.AddComponent<game::WeaponForSmartHumanoidNPC>();
            engine::SceneObject& right = Child(root, "Right");
            engine::SceneObject& left = Child(root, "Left");
            set->RightHandWeaponPlaceholder.Reset(&right);
            set->LeftHandWeaponPlaceholder.Reset(&left);
            // A reserve of 0 still gives a pistol, only with no spare rounds; a negative one, such
            // as -1, leaves the right placeholder empty.
            if (reserve >= 0) {
                engine::SceneObject& pistol = Child(right, "Pistol");
                auto* gun = pistol.AddComponent<game::RangedWeapon>();
                gun->AmmoCartridgeCapacity = 10;
                gun->AmmoOutOfCartridgeCount = reserve;
                gun->Damage = 10.f;
                gun->AttackDelay = 0.01f;
                gun->AttackDistance = 100.f;
                gun->AmmoType = game::AmmoTypes::mm9;
                gun->RangedWeaponType = game::RangedWeaponType::Pistol;
            }
            if (bat) {
                engine::SceneObject& stick = Child(left, "Bat");
                auto* melee = stick.AddComponent<game::MeleeWeapon>();
                melee->Archetype = game::WeaponArchetype::Melee;
                melee->MeleeType = game::MeleeWeaponType::DoubleHand;
                melee->AttackDelay = 0.01f;
                melee->Damage = 20.f;
                // The list holds a single swing, so an attack with the bat has only PunchRight1 to
                // draw on.
                game::MeleeWeapon::MeleeAnim swing;
                swing.AnimationState = game::MeleeAttackState::PunchRight1;
                swing.AnimationLength = 0.5f;
                melee->MeleeAnimations.push_back(swing);
            }
        });
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }

    // A gang member standing at the position, calm (quiet controller) until told otherwise.
    game::HumanoidNPC& Thug(glm::vec3 position, game::ActionType temper = game::ActionType::Agressive,
                            engine::SceneObject* weapons = nullptr, game::Faction faction = game::Faction::Gang) {
        engine::SceneObject& o = world->CreateObject("Thug");
        o.GetTransform().SetPosition(position);
        auto* body = o.AddComponent<engine::Body>();
        // Rotation is frozen so that physics cannot tip the capsule over.
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
        o.AddComponent<engine::CapsuleCollider>();
        auto* links = o.AddComponent<game::SpecificNPCLinks>();
        links->SmartActionType = temper;
        links->RightHand.Reset(&Child(o, "RightHand"));
        links->LeftHand.Reset(&Child(o, "LeftHand"));
        // A null `weapons` stands for the shared set. It is resolved here because a default
        // argument cannot name a non-static member such as weaponSet.
        links->UsingWeapons.object.Reset(weapons ? weapons : weaponSet);
        auto* npc = o.AddComponent<game::HumanoidNPC>();
        npc->SpecificNpcLinks.Reset(links);
        npc->NPCRigidbody.Reset(body);
        auto* status = o.AddComponent<game::BaseStatusNPC>();
        status->Faction = faction;
        status->Health.Setup(100.f, 100.f);
        status->Init();
        npc->StatusNpc.Reset(status);
        // Each entry pairs a kind with its template; ChangeController is later asked for a
        // controller by that kind.
        npc->Controllers.resize(2);
        npc->Controllers[0].ControllerType = Kind::Simple;
        npc->Controllers[0].Controller.object.Reset(quiet);
        npc->Controllers[1].ControllerType = Kind::Smart;
        npc->Controllers[1].Controller.object.Reset(smart);
        npc->QuietControllerType = Kind::Simple;
        // This comes last, so that the links, body, status and controller list are all in place
        // when the first controller is installed.
        npc->ChangeController(Kind::Simple);
        return *npc;
    }

    // The thug's combat controller, installed now.
    game::SmartHumanoidController& Fighter(game::BaseNPC& npc) {
        // ChangeController hands the installed controller back through its second argument as the
        // base type; the cast confirms that it is the combat one.
        game::BaseControllerNPC* controller = nullptr;
        npc.ChangeController(Kind::Smart, controller);
        auto* smartController = dynamic_cast<game::SmartHumanoidController*>(controller);
        EXPECT_NE(smartController, nullptr);
        return *smartController;
    }

    // Returns the first RangedWeapon in list order. The cast gives null for the bat and for an
    // empty link, so both are passed over. The result is null when the set has no gun, as with a
    // negative reserve.
    static game::RangedWeapon* GunOf(const game::SmartHumanoidController& c) {
        for (const auto& w : c.WeaponController->Weapons)
            if (auto* gun = dynamic_cast<game::RangedWeapon*>(w.Get())) return gun;
        return nullptr;
    }

    // Null until SetUp has run. The objects are created in the world, so these pointers are of use
    // only while it lives.
    engine::SceneObject* quiet = nullptr;
    engine::SceneObject* smart = nullptr;
    engine::SceneObject* weaponSet = nullptr;
};

}  // namespace testing_support
