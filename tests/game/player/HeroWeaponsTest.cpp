/*
 * Checks the weapons a hero brings from his template: fists in hand at first, a pistol in slot 1,
 * and shots that cost an NPC health while fire is held. ArmedHero builds and registers the hero
 * and replaces the fixture's driver with FireDriver. On each physics step FireDriver turns the
 * fire input into an attack state, an attack and a move. The shooting test also calls Aiming, and
 * does so before the hero exists.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/input/InputManager.h"
#include "game/player/HeroFixture.h"
#include "game/player/body/Human.h"
#include "game/player/targeting/TargetManager.h"

using namespace game;

namespace {

// Stands in for the player's step: the fire input asks the body whether it may attack, an
// allowed attack is stored in the weapon controller, and the locomotion gets the attack state.
class FireDriver : public engine::Component {
public:
    AnimationController* controller = nullptr;
    void OnPhysicsStep() override {
        auto* body = GetComponent<Human>();
        auto* weapons = GetComponent<WeaponController>();
        const bool fire = InputManager::Instance().GetInput<bool>(InputType::Fire, false);
        AnimationController::Input record;
        record.AttackState = body->UpdateAttackState(fire);
        // The body's answer decides whether the weapon attacks, and the same record then goes to
        // the locomotion, so both act on one decision within the step.
        if (record.AttackState->CanAttack) weapons->Attack();
        if (controller) controller->Move(record);
    }
};

class HeroWeaponsTest : public hero_testing::HeroTest {
protected:
    // The hero from his template, armed and registered, with the camera behind him.
    WeaponController& ArmedHero() {
        Ground();
        // Comes before the rest, which works on the hero, driver and controller that this call
        // leaves in the fixture.
        Hero();
        driver->controller = nullptr;  // the fire driver moves him instead
        auto* body = hero->GetComponent<Human>();
        body->Faction = Faction::Player;
        body->Initialization(true);
        EntityManager::Instance().RegisterPlayer(*body);
        auto* weapons = hero->GetComponent<WeaponController>();
        weapons->Initialization();
        hero->AddComponent<FireDriver>()->controller = controller;
        return *weapons;
    }
    void Aiming() {
        engine::SceneObject& cam = world->CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0.6f, 1.8f, -3.f});
        cam.AddComponent<engine::Camera>();
        // Half the screen size in pixels: a 1280 by 720 screen gives (640, 360, 0). Crosshair and
        // rest point both start there.
        const glm::vec3 centre(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f, 0.f);
        engine::SceneObject& rest = world->CreateObject("CrosshairStart");
        rest.GetTransform().SetPosition(centre);
        engine::SceneObject& cross = world->CreateObject("Crosshair");
        cross.GetTransform().SetPosition(centre);
        auto* aim = world->CreateObject("TargetManager").AddComponent<TargetManager>();
        // A mask with the bit of one layer only: a layer with index 3 would give 8.
        aim->ShootingLayerMask = 1u << uint32_t(Layer("Character"));
        aim->CrosshairImage.Reset(cross.AddComponent<engine::Image>());
        aim->CrosshairStart.Reset(rest.AddComponent<engine::RectLayout>());
    }
};

TEST_F(HeroWeaponsTest, TheHeroStartsWithHisFistsAndCanTakeUpHisPistol) {
    // Opened before the hero is built, so errors from loading the template count too.
    engine::LogCapture log;
    WeaponController& weapons = ArmedHero();
    Steps(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The cast gives null for a missing weapon as well as for one of another kind.
    auto* fists = dynamic_cast<MeleeWeapon*>(weapons.CurrentWeapon());
    ASSERT_NE(fists, nullptr);
    EXPECT_EQ(fists->WeaponNameInList, WeaponNameList::Fists);
    EXPECT_EQ(fists->WeaponOwner(), hero->GetComponent<Human>());
    // Every slot points into this copy of the template.
    for (const WeaponSlot& slot : weapons.WeaponSet.Slots) {
        // A slot may be empty, but a pointer that is set has to lead below this hero; one still
        // aimed at the template's own objects fails.
        const Weapon* w = slot.WeaponInstance.Get();
        const engine::SceneObject* p = slot.Placeholder.Get();
        EXPECT_TRUE(!w || w->GetTransform().IsChildOf(hero->GetTransform()));
        EXPECT_TRUE(!p || p->GetTransform().IsChildOf(hero->GetTransform()));
    }
    weapons.ChooseSlot(1);
    auto* pistol = dynamic_cast<RangedWeapon*>(weapons.CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    Steps(1);
    EXPECT_NE(pistol->Muzzle.Get(), nullptr);
    EXPECT_EQ(pistol->ammoInCartridgeCount, 12);
    EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, 48);
}

TEST_F(HeroWeaponsTest, HoldingFireShootsTheNpcAhead) {
    Aiming();
    WeaponController& weapons = ArmedHero();
    weapons.ChooseSlot(1);
    // Placed on the layer that Aiming puts into the shooting mask.
    engine::SceneObject& target = Box("Npc", {0.f, 1.f, 12.f}, {1.f, 2.f, 1.f}, "Character");
    auto* npc = target.AddComponent<HitEntity>();
    npc->Faction = Faction::Gang;
    npc->Initialization(true);
    npc->Health.Max = npc->Health.Current = 1000.f;
    // A second of 0.02 s steps without fire: the full health afterwards ties the later loss to the
    // trigger.
    Steps(50);
    EXPECT_FLOAT_EQ(npc->Health.Current, 1000.f);
    Input* fire = InputManager::Instance().GetInput(InputType::Fire);
    // Nothing in the test clears the input again, so fire stays held for all 100 steps.
    fire->Valid = true;
    fire->Value = true;
    Steps(100);
    EXPECT_LT(npc->Health.Current, 1000.f);
    EXPECT_EQ(npc->LastHitOwner.Get(), hero->GetComponent<Human>());
}

}  // namespace
