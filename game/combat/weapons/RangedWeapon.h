#pragma once
// Every gun: pistols, rifles, shotguns and the vehicles' guns. It keeps a magazine and a
// reserve, reports the attack state that decides whether its holder may fire (a friend in the
// line of fire, the cooldown, a reload, an empty magazine), fires hit-scan shots through the
// aim casts (one ray per bullet, several pellets for a shotgun, a random scatter inside a
// cone), reloads over a timed routine and alarms the people around the shooter. The hero's
// guns draw their reserve from the ammunition store's container of their kind (shared by
// every gun of the kind, and saved when a reload ends or the gun is put away); other
// shooters' guns keep their own counter (AmmoOutOfCartridgeCount). A big gun's model shows
// only while its holder asks to fire it, or while it reloads.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/combat/ammo/JointAmmoContainer.h"
#include "game/combat/weapons/RangedWeaponType.h"
#include "game/combat/sfx/ShotSFXType.h"
#include "game/combat/weapons/Weapon.h"
#include "game/player/body/RangedAttackState.h"

namespace game {

class RangedWeapon : public Weapon {
public:
    static constexpr float TimeToDisableBigGunModel = 1.f;
    static constexpr const char* MuzzleName = "Muzzle";
    // The layer "Character" (and its mask), resolved on the first Init; -1 before.
    static inline uint32_t characterLayerMask = 0;
    static inline int charactetLayerNumber = -1;

    // --- tuning, in declaration order
    game::RangedWeaponType RangedWeaponType = game::RangedWeaponType::None;
    // The model shows only while the gun is in use.
    bool BigGun = false;
    ShotSFXType ShotSfx = ShotSFXType::None;
    // When set, each bullet shows the scene's tracer.
    engine::TemplateRef Tracer;
    engine::AudioClipHandle RechargeSound;
    int32_t ShotgunBulletsCount = 8;
    // Seconds a reload takes.
    float RechargeDelay = 1.0f;
    // Degrees; 0 = no scatter.
    float ScatterAngle = 0.f;
    // Camera kick angle on each of the hero's shots.
    float FireKickPower = 0.f;
    // False: the reserve never runs out.
    bool IsFiniteAmmo = true;
    float ShootAlarmRange = 10.0f;
    // The child "Muzzle" when unset.
    engine::Ref<engine::Transform> Muzzle;
    // How far NPC shooters open fire.
    float RangedFireDistanceNPC = 15.0f;
    // Magazine size.
    int32_t AmmoCartridgeCapacity = 1;
    // Above 0 the hero's gun runs on stamina instead of a magazine.
    float EnergyCost = 0.f;
    // The crosshair shot keeps its direction even when the aim point lies behind the muzzle.
    bool IgnoreMuzzleDirection = false;

    // --- working state
    bool IsRecharging = false;
    float rechargeStartTime = 0.f;
    // The hero's reserve for AmmoType; none for other shooters.
    engine::Ref<JointAmmoContainer> AmmoContainer;
    // The authored magazine size.
    int32_t actualAmmoCount = 1;
    // The reserve.
    int32_t AmmoOutOfCartridgeCount = 0;
    // The magazine.
    int32_t ammoInCartridgeCount = 0;
    glm::vec3 LastHitDirectionVector{0.f};
    glm::vec3 LastHitPosition{0.f};
    // When the attack state was last asked.
    float LastGetStateTime = 0.f;
    // The owner when it is the hero.
    engine::Ref<HitEntity> player;
    // tan(ScatterAngle), computed at start.
    float maxScatterRadius = 0.f;
    AttackEvent AmmoChangedEvent;
    AttackEvent RechargeStartedEvent;
    AttackEvent RechargeSuccessfullEvent;
    AttackEvent AfterAttackEvent;

    // --- weapon operations
    // The authored magazine size is kept in actualAmmoCount.
    void OnCreate() override;
    // The defaults, tan of the scatter angle, the muzzle ("Can't find Muzzle" when there is
    // none), the archetype Ranged, and the gun's own object as its model when none is set.
    void OnStart() override;
    // The owner, the hero's container; for a gun with an empty magazine, the magazine filled
    // at once.
    void Init() override;
    // Drops the ammunition and reload callbacks; the magazine goes back into the reserve.
    void DeInit() override;
    // The hero's aimed shot through the crosshair.
    void Attack(HitEntity* owner) override;
    // A shot along a direction (NPCs, scripts).
    void Attack(HitEntity* owner, const glm::vec3& direction) override;
    // A shot at an entity.
    void Attack(HitEntity* owner, HitEntity* victim) override;

    // --- operations added by guns, in slot order
    virtual int32_t AmmoInCartridgeCount() const;
    virtual void SetAmmoInCartridgeCount(int32_t value) { ammoInCartridgeCount = value; }
    // Reserve plus magazine.
    virtual int32_t AmmoCount() const;
    // "5 / 0" with a finite reserve, "12" without.
    virtual std::string AmmoCountText() const;
    // Asked every step while the holder wants to fire.
    virtual RangedAttackState GetRangedAttackState();
    // A shot (amount <= 0) spends from the magazine; a positive amount grows the reserve.
    virtual void ChangeAmmo(int32_t amount);

    // --- other operations
    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    // The container's count, else the gun's own.
    int32_t Reserve() const;
    glm::vec3 ScatterVector() const { return GetScatterVector(); }
    glm::vec3 GetScatterVector() const;
    // Share of the reload done: (now - start) / RechargeDelay.
    float GetRechargeStatus() const;
    // Starts the reload routine.
    void RechargeCall();
    void RechargeFinish();
    // Putting the gun away: the magazine back into the reserve.
    void Discharge();
    // Starts a reload when one can run; offers ammunition help when the hero's gun is dry.
    void CheckRecharge();
    void PlayRechargeSound(engine::AudioSource* source) const { PlaySound(source, RechargeSound); }
    void SetScatterCalculateFromMuzzle() {}
    // The attack state, and when it is Shoot: the cooldown starts, a round is spent and the
    // attack is announced.
    bool PrepareAttack();
    void MakeShootTrace(const glm::vec3& direction, float traceLength);
    void OnShootAlarm(HitEntity* owner, HitEntity* victim);

    // An abandoned reload (the gun's object switched off) does not hold the gun in Recharge.
    void OnDisable() override;
    // A big gun's model: hidden once its holder has not asked to fire it for
    // TimeToDisableBigGunModel, shown otherwise and while reloading.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        Weapon::DescribeFields(v);
        v.Field("RangedWeaponType", &RangedWeapon::RangedWeaponType);
        v.Field("BigGun", &RangedWeapon::BigGun);
        v.Field("ShotSfx", &RangedWeapon::ShotSfx);
        v.Field("Tracer", &RangedWeapon::Tracer);
        v.Field("RechargeSound", &RangedWeapon::RechargeSound);
        v.Field("ShotgunBulletsCount", &RangedWeapon::ShotgunBulletsCount);
        v.Field("RechargeDelay", &RangedWeapon::RechargeDelay);
        v.Field("ScatterAngle", &RangedWeapon::ScatterAngle);
        v.Field("FireKickPower", &RangedWeapon::FireKickPower);
        v.Field("IsFiniteAmmo", &RangedWeapon::IsFiniteAmmo);
        v.Field("ShootAlarmRange", &RangedWeapon::ShootAlarmRange);
        v.Field("Muzzle", &RangedWeapon::Muzzle);
        v.Field("RangedFireDistanceNPC", &RangedWeapon::RangedFireDistanceNPC);
        v.Field("AmmoCartridgeCapacity", &RangedWeapon::AmmoCartridgeCapacity);
        v.Field("EnergyCost", &RangedWeapon::EnergyCost);
        v.Field("IgnoreMuzzleDirection", &RangedWeapon::IgnoreMuzzleDirection);
        v.Field("AmmoOutOfCartridgeCount", &RangedWeapon::AmmoOutOfCartridgeCount);
        v.Field("ammoInCartridgeCount", &RangedWeapon::ammoInCartridgeCount);
    }

protected:
    // The hero owns the gun.
    bool HeroOwned() const { return player.Get() != nullptr; }
    // The hero's stamina: his own stat when he is the Player, else the stats in play; null
    // without either.
    class CharacterStat* HeroStamina() const;
    // Raises a callback unless it is empty; a copy runs, so the callback may destroy the gun.
    void Raise(const AttackEvent& event) {
        if (const AttackEvent call = event) call(this);
    }
    // The nearest entity other than the owner on the line of fire is a friend of the owner
    // (with `humansOnly`, only entities on a humanoid body count).
    bool FriendInLineOfFire(bool humansOnly) const;
    // Shows or hides the big gun's model (once per change).
    void SetBigGunVisible(bool visible);

private:
    void AddToReserve(int32_t amount);
    // The hero's container saves its count: the scene's own hero's (when the player manager
    // has one), and not for guns that spend stamina.
    void SaveHeroReserve();
    engine::Routine Recharge();
    // The help offer was made for this emptying of the reserve.
    bool helpOffered = false;
    // -1 not set yet, 0 hidden, 1 shown.
    int bigGunShown = -1;
    // One shot's bullets: cast, damage the enemies hit, trace, alarm. `cast` makes one
    // bullet's cast and gives its direction.
    template <class Cast>
    void FireBullets(HitEntity* owner, Cast&& cast);
};

}  // namespace game
