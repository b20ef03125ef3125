/*
 * Sorts the scene's pick-up templates by kind, places copies from the pool and tracks which are
 * lying about and which were taken. The Generate methods choose a template and pass it to
 * PlacePickupPrefab, which registers the copy and hooks its return to the pool. Two records are
 * kept in step: dropedPickup, ordered by age, and takedPickup, a set of instance ids. Pool and
 * sound calls can run other code, so references are checked again after them.
 */
#include "game/population/pickups/PickUpManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/population/pickups/CollectionPickup.h"
#include "game/population/pickups/PickUp.h"
#include "game/population/pickups/PickUpKinds.h"
#include "game/population/pickups/QuestPickUp.h"
#include "game/population/pickups/WeaponPickup.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/SceneInstance.h"
#include "game/runtime/sound/PointSoundManager.h"

ENGINE_REGISTER_COMPONENT(game::PickUpManager, "PickUpManager");

namespace game {

namespace {

std::string TypeName(AmmoTypes type) {
    const char* name = engine::EnumName(type);
    // A value missing from the name table is shown as its number, so an error text can still be
    // built.
    return name ? name : std::to_string(int32_t(type));
}

std::string TypeName(PickUpManager::HealthPackType type) {
    const char* name = engine::EnumName(type);
    return name ? name : std::to_string(int32_t(type));
}

template <class Kind>
void SortInto(engine::SceneObject& prefab, std::vector<engine::Ref<Kind>>& kinds) {
    if (Kind* kind = prefab.GetComponent<Kind>()) kinds.emplace_back(kind);
}

}  // namespace

PickUpManager* PickUpManager::InstanceOrNull() { return FindSceneInstance(instance); }

PickUpManager* PickUpManager::Instance() {
    if (PickUpManager* found = InstanceOrNull()) return found;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    engine::Log::Error("PickUpManager: the scene has none; a bare one without pick-up templates is made");
    return world->CreateObject("PickUpManager").AddComponent<PickUpManager>();
}

void PickUpManager::OnCreate() {
    // A live manager keeps the slot; a second one sorts its own templates without replacing it.
    if (!instance.Live()) instance.Reset(this);
    SortTemplates();
}

void PickUpManager::OnDestroy() {
    // Destroying a manager that does not hold the slot leaves the registered one in place.
    if (instance.Get() == this) instance.Reset();
}

void PickUpManager::SortTemplates() {
    moneyPickupPrefabs.clear();
    bulletsPickupPrefabs.clear();
    healthPackPrefabs.clear();
    energyPackPrefabs.clear();
    weaponPackPrefabs.clear();
    CollectionPackPrefabs.clear();
    for (const engine::TemplateRef& entry : Pickups) {
        engine::SceneObject* prefab = entry.Get();
        if (!prefab) continue;
        // The tests are independent, so a template carrying components of two kinds lands in both
        // lists. The order of Pickups carries over, and it decides which template the Generate
        // methods find first.
        SortInto(*prefab, bulletsPickupPrefabs);
        SortInto(*prefab, healthPackPrefabs);
        SortInto(*prefab, moneyPickupPrefabs);
        SortInto(*prefab, energyPackPrefabs);
        SortInto(*prefab, weaponPackPrefabs);
        SortInto(*prefab, CollectionPackPrefabs);
    }
}

PickUp* PickUpManager::GenerateMoneyOnPoint(const glm::vec3& position) {
    for (const auto& prefab : moneyPickupPrefabs)
        if (MoneyPickup* money = prefab.Get()) return PlacePickupPrefab(money, position);
    throw std::runtime_error("Pickup Money not assigned!");
}

PickUp* PickUpManager::GenerateBulletsOnPoint(const glm::vec3& position, AmmoTypes bulletsType) {
    for (const auto& prefab : bulletsPickupPrefabs)
        if (BulletsPickup* bullets = prefab.Get(); bullets && bullets->BulletType == bulletsType)
            return PlacePickupPrefab(bullets, position);
    throw std::runtime_error("Pickup bullets for weapon " + TypeName(bulletsType) + " not assigned!");
}

PickUp* PickUpManager::GenerateEnergyOnPoint(const glm::vec3& position) {
    // Walks from the back, unlike the money, bullets and health searches: of two live energy
    // templates the second is placed.
    for (auto it = energyPackPrefabs.rbegin(); it != energyPackPrefabs.rend(); ++it)
        if (EnergyPickup* energy = it->Get()) return PlacePickupPrefab(energy, position);
    throw std::runtime_error("Energy prefab not assigned!");
}

PickUp* PickUpManager::GenerateHealthPackOnPoint(const glm::vec3& position, HealthPackType healthPackType) {
    // Range(0, 3) yields 0, 1 or 2, which are Small, Medium and Large; Random, being -1, cannot
    // come out.
    const HealthPackType size =
        healthPackType == HealthPackType::Random ? HealthPackType(engine::Random::Range(0, 3)) : healthPackType;
    for (const auto& prefab : healthPackPrefabs)
        if (HealthPickup* pack = prefab.Get(); pack && pack->HealthPackType == size) return PlacePickupPrefab(pack, position);
    // Names the type asked for, so a random roll that lands on a size without a template reports
    // Random, not that size.
    throw std::runtime_error("Pickup for Helathpack type of " + TypeName(healthPackType) + " not assigned!");
}

PickUp* PickUpManager::PlacePickupPrefab(PickUp* prefab, const glm::vec3& position) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!prefab || !pool) {
        if (!pool) engine::Log::Error("PickUpManager: there is no pool to place a pick-up from");
        return nullptr;
    }
    const engine::Ref<PickUpManager> self(this);
    PickUp* placed = pool->GetFromPool<PickUp>(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!placed || !self) return nullptr;
    const engine::Ref<PickUp> pickUp(placed);
    RegisterPickup(*placed);
    // Registering may push out older pick-ups and so run their return callbacks; both objects are
    // checked before the hook is added.
    if (!pickUp || !self) return pickUp.Get();
    // Holds references, not raw pointers, because the manager or the pick-up may be gone by the
    // time the pool calls back.
    pool->AddBeforeReturnEvent(placed, [self, pickUp](engine::SceneObject&) {
        if (PickUpManager* manager = self.Get())
            if (const PickUp* gone = pickUp.Get()) manager->ForgetPlaced(*gone);
    });
    return pickUp.Get();
}

void PickUpManager::RegisterPickup(PickUp& pickUp) {
    const engine::Ref<PickUp> newcomer(&pickUp);
    // A pick-up registered twice moves to the newest end instead of holding two of the places.
    ForgetPlaced(pickUp);
    // Dropped ones that went back to the pool meanwhile leave the list by their callback; one
    // destroyed outright leaves it here.
    std::erase_if(dropedPickup, [](const engine::Ref<PickUp>& ref) { return !ref.Get(); });
    // Room is made before the newcomer joins: with 20 listed, one goes, 19 remain and the newcomer
    // makes 20 again.
    while (int32_t(dropedPickup.size()) >= MaxPlacedPickups) {
        const engine::Ref<PickUp> oldest = dropedPickup.front();
        // Taken off the list before the pool is called, since the return callback edits this same
        // deque through ForgetPlaced. It also lets the loop advance whatever becomes of the
        // object.
        dropedPickup.pop_front();
        PickUp* old = oldest.Get();
        if (!old) continue;
        // The id is recorded while the object is certain to exist; the next step may destroy it.
        takedPickup.insert(old->InstanceId());
        if (PoolManager* pool = PoolManager::InstanceOrNull(); !pool || !pool->ReturnToPool(&old->Owner()))
            if (PickUp* still = oldest.Get()) still->Owner().GetWorld().Destroy(&still->Owner());
    }
    PickUp* live = newcomer.Get();
    if (!live) return;
    dropedPickup.push_back(newcomer);
    // An object reissued under an id marked earlier would otherwise still read as taken.
    takedPickup.erase(live->InstanceId());
}

void PickUpManager::OnTakedPickup(PickUp& pickUp) {
    const engine::AudioClipHandle* sound = nullptr;
    // Energy, weapon and collection pick-ups match no branch and stay silent here; WeaponPickup
    // plays its own sound before it gets this far.
    if (dynamic_cast<MoneyPickup*>(&pickUp))
        sound = &MoneyPickupSound;
    else if (dynamic_cast<BulletsPickup*>(&pickUp))
        sound = &BulletsPickupSound;
    else if (dynamic_cast<HealthPickup*>(&pickUp))
        sound = &HealthPackPickupSound;
    else if (dynamic_cast<QuestPickUp*>(&pickUp))
        sound = &QuestItemPickupSound;
    const engine::Ref<PickUp> taken(&pickUp);
    // Two tests: the kind has a sound field, and a clip is set in it.
    if (sound && *sound)
        if (PointSoundManager* sounds = PointSoundManager::Instance())
            sounds->PlayCustomClipAtPoint(pickUp.GetTransform().Position(), *sound);
    if (const PickUp* still = taken.Get()) {
        // The mark lasts until ForgetPickup or a new RegisterPickup removes it.
        takedPickup.insert(still->InstanceId());
        ForgetPlaced(*still);
    }
}

bool PickUpManager::PickupWasTaked(const PickUp* pickUp) const {
    return pickUp && takedPickup.contains(pickUp->InstanceId());
}

void PickUpManager::ForgetPickup(const PickUp& pickUp) { takedPickup.erase(pickUp.InstanceId()); }

void PickUpManager::ForgetPlaced(const PickUp& pickUp) {
    const int64_t id = pickUp.InstanceId();
    // Matches by instance id and passes over dead references, which RegisterPickup clears out.
    std::erase_if(dropedPickup, [id](const engine::Ref<PickUp>& ref) {
        const PickUp* p = ref.Get();
        return p && p->InstanceId() == id;
    });
}

}  // namespace game
