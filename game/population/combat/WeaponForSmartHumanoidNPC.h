#pragma once
// A combat NPC's pooled weapon set: the weapons it carries (a pistol and a bat, a rifle, fists)
// parked under a right-hand and a left-hand placeholder. Issued to an NPC, the placeholders hang
// on the model's hand bones and the weapons join the NPC's weapon holder; every issue starts
// with the reserve ammunition the guns had when the set was first used, whatever the NPC before
// left in them. Given back, the placeholders come home under the set.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

class BaseNPC;
class SmartHumanoidWeaponController;
class Weapon;

class WeaponForSmartHumanoidNPC : public engine::Component {
public:
    // --- editor-set
    engine::Ref<engine::SceneObject> RightHandWeaponPlaceholder;
    engine::Ref<engine::SceneObject> LeftHandWeaponPlaceholder;

    // --- run-time state
    std::vector<engine::Ref<Weapon>> weaponsInCase;
    // The reserve of each weapon as first found; 0 for weapons that are not guns.
    std::vector<int32_t> weaponsStartAmmo;
    engine::Ref<SmartHumanoidWeaponController> currentWeaponController;

    // Hands the set to the holder: reserves restored, placeholders on the hand bones, the
    // weapons appended to the holder's list.
    void Init(BaseNPC* controlledNPC, SmartHumanoidWeaponController* parentWeaponController);
    // The holder's list emptied and the placeholders back under the set.
    void DeInit();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RightHandWeaponPlaceholder", &WeaponForSmartHumanoidNPC::RightHandWeaponPlaceholder);
        v.Field("LeftHandWeaponPlaceholder", &WeaponForSmartHumanoidNPC::LeftHandWeaponPlaceholder);
    }

private:
    // First use: the weapons found and their reserves noted, every weapon switched off. Later
    // uses: every gun's reserve set back.
    void WeaponsInitialize();
    // The placeholder becomes a child of the bone, keeping its local pose.
    static void MovePlaceholder(engine::SceneObject* placeholder, engine::SceneObject* bone);
    bool weaponsFound = false;
};

}  // namespace game
