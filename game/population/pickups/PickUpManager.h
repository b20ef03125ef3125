#pragma once
// The scene's pick-up registry. It sorts its pick-up templates by kind, places dropped
// pick-ups (a dead man's money or health pack, a fighter's ammunition) from the pool, keeps
// at most MaxPlacedPickups of them in the world (the oldest goes back to the pool as a new
// one comes, and counts as taken), remembers which pick-ups were taken (respawners ask), and
// plays the sound of a kind when one is taken.

#include <cstdint>
#include <deque>
#include <span>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/combat/ammo/AmmoTypes.h"

namespace game {

class PickUp;
class MoneyPickup;
class BulletsPickup;
class HealthPickup;
class EnergyPickup;
class WeaponPickup;
class CollectionPickup;

class PickUpManager : public engine::Component {
public:
    enum class HealthPackType : int32_t { Random = -1, Small = 0, Medium = 1, Large = 2 };
    enum class PickupType : int32_t {
        Money = 0,
        Bullets = 1,
        HealthPack = 2,
        QuestItem = 3,
        EnegryPack = 4,
        Weapon = 5,
        Collection = 6,
    };

    // Dropped pick-ups in the world at once, at most.
    static constexpr int32_t MaxPlacedPickups = 20;
    // The range of a money pick-up, both ends included.
    static inline int32_t MinMoney = 80;
    static inline int32_t MaxMoney = 120;

    // --- editor-set
    std::vector<engine::TemplateRef> Pickups;
    engine::AudioClipHandle MoneyPickupSound;
    engine::AudioClipHandle BulletsPickupSound;
    engine::AudioClipHandle HealthPackPickupSound;
    engine::AudioClipHandle QuestItemPickupSound;
    engine::AudioClipHandle WeaponItemPickupSound;

    // --- the templates by kind, in the order of Pickups
    std::vector<engine::Ref<MoneyPickup>> moneyPickupPrefabs;
    std::vector<engine::Ref<BulletsPickup>> bulletsPickupPrefabs;
    std::vector<engine::Ref<HealthPickup>> healthPackPrefabs;
    std::vector<engine::Ref<EnergyPickup>> energyPackPrefabs;
    std::vector<engine::Ref<WeaponPickup>> weaponPackPrefabs;
    std::vector<engine::Ref<CollectionPickup>> CollectionPackPrefabs;

    // --- run-time state
    // The placed pick-ups still in the world, oldest first.
    std::deque<engine::Ref<PickUp>> dropedPickup;
    // Instance ids of the pick-ups that were taken.
    std::unordered_set<int64_t> takedPickup;

    // The registered manager, else the first in the scene; without either a bare manager with
    // no templates is made (and logged as an error): then every drop is refused with its text.
    static PickUpManager* Instance();
    // The same without making one: null when the scene has none.
    static PickUpManager* InstanceOrNull();

    // Each places a pick-up of its kind at the point and gives it back. Without a template of
    // the kind they throw "Pickup Money not assigned!", "Pickup bullets for weapon <type> not
    // assigned!", "Energy prefab not assigned!" and "Pickup for Helathpack type of <type> not
    // assigned!". Null when the pool gives nothing.
    PickUp* GenerateMoneyOnPoint(const glm::vec3& position);
    PickUp* GenerateBulletsOnPoint(const glm::vec3& position, AmmoTypes bulletsType);
    // The last energy template.
    PickUp* GenerateEnergyOnPoint(const glm::vec3& position);
    // Random picks one of the three sizes.
    PickUp* GenerateHealthPackOnPoint(const glm::vec3& position, HealthPackType healthPackType);
    void GenerateBodyArmorOnPoint(const glm::vec3& position) { (void)position; }
    // A copy of the template from the pool at the position, unrotated, registered.
    PickUp* PlacePickupPrefab(PickUp* prefab, const glm::vec3& position);
    // The limit first (the oldest placed one back to the pool and counted as taken when 20
    // are out), then the pick-up joins the placed ones and is no longer counted as taken.
    void RegisterPickup(PickUp& pickUp);
    // The kind's sound (money, bullets, health packs and mission items have one) at the
    // pick-up; counted as taken and no longer among the placed ones.
    void OnTakedPickup(PickUp& pickUp);
    bool PickupWasTaked(const PickUp* pickUp) const;
    // A pick-up issued again by a respawner starts untaken.
    void ForgetPickup(const PickUp& pickUp);

    // Registers the manager and sorts the templates by kind.
    void OnCreate() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Pickups", &PickUpManager::Pickups);
        v.Field("MoneyPickupSound", &PickUpManager::MoneyPickupSound);
        v.Field("BulletsPickupSound", &PickUpManager::BulletsPickupSound);
        v.Field("HealthPackPickupSound", &PickUpManager::HealthPackPickupSound);
        v.Field("QuestItemPickupSound", &PickUpManager::QuestItemPickupSound);
        v.Field("WeaponItemPickupSound", &PickUpManager::WeaponItemPickupSound);
    }

private:
    void SortTemplates();
    // A placed pick-up gone back to the pool by any way leaves the placed ones.
    void ForgetPlaced(const PickUp& pickUp);

    static inline engine::Ref<PickUpManager> instance;
};

inline constexpr engine::EnumEntry<PickUpManager::HealthPackType> kHealthPackTypeNames[] = {
    {PickUpManager::HealthPackType::Random, "Random"},
    {PickUpManager::HealthPackType::Small, "Small"},
    {PickUpManager::HealthPackType::Medium, "Medium"},
    {PickUpManager::HealthPackType::Large, "Large"},
};
constexpr std::span<const engine::EnumEntry<PickUpManager::HealthPackType>> EnumMembers(PickUpManager::HealthPackType) {
    return kHealthPackTypeNames;
}

inline constexpr engine::EnumEntry<PickUpManager::PickupType> kPickupTypeNames[] = {
    {PickUpManager::PickupType::Money, "Money"},
    {PickUpManager::PickupType::Bullets, "Bullets"},
    {PickUpManager::PickupType::HealthPack, "HealthPack"},
    {PickUpManager::PickupType::QuestItem, "QuestItem"},
    {PickUpManager::PickupType::EnegryPack, "EnegryPack"},
    {PickUpManager::PickupType::Weapon, "Weapon"},
    {PickUpManager::PickupType::Collection, "Collection"},
};
constexpr std::span<const engine::EnumEntry<PickUpManager::PickupType>> EnumMembers(PickUpManager::PickupType) {
    return kPickupTypeNames;
}

}  // namespace game
