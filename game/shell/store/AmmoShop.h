#pragma once
// The gun-rack counter: a row of weapons for sale, the one in focus slid forward on the rack
// while the game camera, switched to the counter's mode, looks at it. Opening the counter
// focuses the camera and slides the current weapon out; closing slides it back and gives the
// camera its mode and target again. Closing a counter that was never opened (or is gone)
// leaves the camera and the rack as they are.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/combat/weapons/WeaponArchetype.h"
#include "game/combat/weapons/WeaponNameList.h"
#include "game/camera/CameraMode.h"
#include "game/player/Player.h"
#include "game/shell/PlayerStoreProfile.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AmmoShop : public engine::Component {
public:
    // A weapon on the rack; of its figures only the object is used.
    struct WeaponInSale {
        game::WeaponNameList WeaponName = game::WeaponNameList::None;
        game::WeaponArchetype WeaponArchetype = game::WeaponArchetype::Ranged;
        engine::Ref<engine::SceneObject> WeaponObject;
        engine::Ref<engine::SceneObject> BulletsObject;
        float Damage = 0.f;
        float AttackSpeed = 0.f;
        int32_t Price = 0;
        int32_t BulletPrice = 0;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("WeaponName", &WeaponInSale::WeaponName);
            v.Field("WeaponArchetype", &WeaponInSale::WeaponArchetype);
            v.Field("WeaponObject", &WeaponInSale::WeaponObject);
            v.Field("BulletsObject", &WeaponInSale::BulletsObject);
            v.Field("Damage", &WeaponInSale::Damage);
            v.Field("AttackSpeed", &WeaponInSale::AttackSpeed);
            v.Field("Price", &WeaponInSale::Price);
            v.Field("BulletPrice", &WeaponInSale::BulletPrice);
        }
    };

    // A slide ends this close to its goal.
    static constexpr float ArriveDistance = 0.1f;

    std::vector<WeaponInSale> Weapons;
    // Local x of a weapon slid forward.
    int32_t PushStrength = -1;
    // Slide per frame, in distance units.
    float PushSpeed = 0.1f;
    int32_t currentWeapIndex = 0;
    engine::Ref<CameraMode> cameraMode;
    engine::Ref<engine::SceneObject> lastMovableObject;
    engine::Ref<CameraMode> oldCameraMode;
    engine::Ref<engine::Transform> oldCameraTarget;
    engine::Ref<PlayerStoreProfile> playerProfile;
    engine::Ref<Player> playerController;
    engine::Color textColor = engine::Color::white;

    // Opens the counter: the camera on the current weapon in the counter's mode, the weapon
    // slid forward. Refused, with a log line, without a camera, a counter mode or the weapon.
    void InitShop();
    // Closes the counter: the shown weapon slides back, the camera gets its mode and target
    // again. Nothing to undo when the counter is not open.
    void DeInitShop();
    // Whether the counter holds the camera.
    bool IsOpen() const { return cameraTaken; }

    // The counter going away gives the camera back.
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Weapons", &AmmoShop::Weapons);
        v.Field("PushStrength", &AmmoShop::PushStrength);
        v.Field("PushSpeed", &AmmoShop::PushSpeed);
        v.Field("currentWeapIndex", &AmmoShop::currentWeapIndex);
        v.Field("cameraMode", &AmmoShop::cameraMode);
        v.Field("playerProfile", &AmmoShop::playerProfile);
        v.Field("playerController", &AmmoShop::playerController);
        v.Field("textColor", &AmmoShop::textColor);
        v.Method("InitShop", &AmmoShop::InitShop);
        v.Method("DeInitShop", &AmmoShop::DeInitShop);
    }

private:
    bool InitCamera();
    void DeInitCamera();
    engine::Routine MoveWeapon(engine::Ref<engine::SceneObject> object, bool forward);
    void MoveWeaponImmediatly(engine::SceneObject* object, bool forward);
    engine::SceneObject* CurrentWeapon() const;

    bool cameraTaken = false;
};

}  // namespace game
