#pragma once
// A fight with guns and fists: the combat world with physics, a main camera at the origin
// looking along +z, a crosshair at the screen centre and the aiming service; targets are boxes
// on the "Character" layer.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/combat/CombatWorld.h"
#include "game/combat/weapons/MeleeDamageTrigger.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/targeting/TargetManager.h"
#include "game/services/HelpfullAdsManager.h"

namespace testing_support {

// A help manager that notes every offer.
class NotingHelp : public game::HelpfullAdsManager {
public:
    std::vector<game::HelpfullAdsType> offers;
    void OfferAssistance(game::HelpfullAdsType type, HelpCallback) override { offers.push_back(type); }
};

class WeaponWorld : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        engine::PhysicsWorld::Install(*world);
        engine::SceneObject& cam = world->CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<engine::Camera>();
        const glm::vec3 centre(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f, 0.f);
        engine::SceneObject& rest = world->CreateObject("CrosshairStart");
        rest.GetTransform().SetPosition(centre);
        engine::SceneObject& cross = world->CreateObject("Crosshair");
        cross.GetTransform().SetPosition(centre);
        crosshair = cross.AddComponent<engine::Image>();
        engine::SceneObject& aimObject = world->CreateObject("TargetManager");
        aimObject.SetActive(false);
        aim = aimObject.AddComponent<game::TargetManager>();
        aim->ShootingLayerMask = engine::Layers::kAll;
        aim->AimingLayerMask = engine::Layers::kAll;
        aim->CrosshairImage.Reset(crosshair);
        aim->CrosshairStart.Reset(rest.AddComponent<engine::RectLayout>());
        character = engine::Layers::NameToLayer("Character");
    }

    // Starts the aiming service (after the hero, whom it takes at start).
    void StartAiming() {
        aim->Owner().SetActive(true);
        Frames(1);
    }

    // A damageable box of `size` on the "Character" layer.
    template <class T = game::HitEntity>
    T& Target(const std::string& name, game::Faction faction, glm::vec3 position, glm::vec3 size = glm::vec3(1.f)) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetLayer(character);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
        T& entity = *o.AddComponent<T>();
        entity.Faction = faction;
        entity.Initialization(true);
        return entity;
    }

    // A gun under `holder` (a template when `holder` is null), muzzle forward.
    game::RangedWeapon& Gun(engine::SceneObject* holder, int32_t capacity = 12, float delay = 0.25f) {
        engine::SceneObject& o = world->CreateObject("Pistol");
        if (holder) o.GetTransform().SetParent(&holder->GetTransform(), false);
        engine::SceneObject& muzzle = world->CreateObject("Muzzle");
        muzzle.GetTransform().SetParent(&o.GetTransform(), false);
        auto& gun = *o.AddComponent<game::RangedWeapon>();
        gun.AmmoCartridgeCapacity = capacity;
        gun.AttackDelay = delay;
        gun.Damage = 20.f;
        gun.AttackDistance = 100.f;
        gun.AmmoOutOfCartridgeCount = 100;
        gun.Type = game::WeaponTypes::Pistol;
        gun.WeaponNameInList = game::WeaponNameList::Glock;
        return gun;
    }

    // Fists under `holder`, with one swing of `length` seconds and its trigger.
    game::MeleeWeapon& Fists(engine::SceneObject* holder, float length = 1.f) {
        engine::SceneObject& o = world->CreateObject("Fists");
        if (holder) o.GetTransform().SetParent(&holder->GetTransform(), false);
        auto& fists = *o.AddComponent<game::MeleeWeapon>();
        fists.Damage = 20.f;
        fists.AttackDelay = 0.5f;
        fists.WeaponNameInList = game::WeaponNameList::Fists;
        engine::SceneObject& t = world->CreateObject("Hand");
        t.GetTransform().SetParent(&o.GetTransform(), false);
        auto* box = t.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* trigger = t.AddComponent<game::MeleeDamageTrigger>();
        fists.MeleeAnimations.push_back({game::MeleeAttackState::PunchLeft1, engine::Ref(trigger), length});
        return fists;
    }

    // A weapon controller on the body with a fists slot and the given slots after it.
    game::WeaponController& Controller(game::HitEntity& body, std::vector<game::WeaponSlotTypes> more = {}) {
        auto& c = *body.Owner().AddComponent<game::WeaponController>();
        game::WeaponSlot fists;
        fists.WeaponSlotType = game::WeaponSlotTypes::None;
        fists.WeaponInstance.Reset(&Fists(&body.Owner()));
        c.WeaponSet.Slots.push_back(fists);
        for (game::WeaponSlotTypes type : more) {
            game::WeaponSlot slot;
            slot.WeaponSlotType = type;
            engine::SceneObject& placeholder = world->CreateObject("Placeholder");
            placeholder.GetTransform().SetParent(&body.Owner().GetTransform(), false);
            slot.Placeholder.Reset(&placeholder);
            c.WeaponSet.Slots.push_back(slot);
        }
        return c;
    }

    void Sync() { engine::PhysicsWorld::Of(*world)->SyncTransforms(); }

    engine::Camera* camera = nullptr;
    engine::Image* crosshair = nullptr;
    game::TargetManager* aim = nullptr;
    int character = -1;
};

}  // namespace testing_support
