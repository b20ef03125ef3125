// A stored loadout, as the save store would hand it over after damage or tampering, read and
// put on a dressable body from a small catalogue: the ability slots filled from it and switched
// on, both redraws run from it, and the equipped-item questions asked of every item.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/progress/catalogue/GameItemAbilities.h"
#include "game/progress/catalogue/GameItemSkin.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/progress/equipping/PlayerAbilityManager.h"
#include "game/progress/equipping/StuffHelper.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/shell/PlayerStoreProfile.h"

namespace {

// Makes one catalogue entry as a child of parent, named after its id, so id 3 gives "Item3". The
// type is not derived from T, so the caller must pass a pair that matches. The component belongs
// to the new object, and the reference is good only while that object lives.
template <class T>
T& Item(engine::World& world, engine::Transform& parent, int32_t id, game::ItemsTypes type) {
    engine::SceneObject& object = world.CreateObject("Item" + std::to_string(id));
    object.GetTransform().SetParent(&parent, false);
    T& item = *object.AddComponent<T>();
    item.ID = id;
    item.Type = type;
    return item;
}

}  // namespace

// The catalogue and the body are finished before the stored text is read, because loading,
// redrawing and the questions all work against them. The profile and the ability slots are reached
// through static members, which outlast the world made for each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    engine::World& world = sandbox.NewWorld();
    engine::SceneObject& shop = world.CreateObject("Shop");
    auto* stuff = shop.AddComponent<game::StuffManager>();
    engine::SceneObject& items = world.CreateObject("Items");
    auto* catalogue = items.AddComponent<game::ItemsManager>();
    engine::Transform& under = items.GetTransform();
    auto& suit = Item<game::GameItemClothes>(world, under, 1, game::ItemsTypes::Clothes);
    suit.OccupiedSlots = {game::SkinSlot::Body, game::SkinSlot::Arms};
    auto& hat = Item<game::GameItemAccessory>(world, under, 2, game::ItemsTypes::Accessory);
    hat.OccupiedSlots = {game::SkinSlot::Hat, game::SkinSlot::Mask};
    Item<game::GameItemWallClimb>(world, under, 3, game::ItemsTypes::Ability);
    // Of the two abilities only this one is switched on here; the wall climb keeps its default.
    Item<game::GameItemFly>(world, under, 4, game::ItemsTypes::Ability).IsActive = true;
    engine::SceneObject& body = world.CreateObject("Body");
    auto* rig = body.AddComponent<game::StuffHelper>();
    engine::SceneObject& mesh = world.CreateObject("BodyMesh");
    mesh.GetTransform().SetParent(&body.GetTransform(), false);
    // Only the body renderer and the hat placeholder are set, though the suit also takes Arms and
    // the hat also takes Mask.
    rig->SlotRenderers.BodyRenderer.Reset(mesh.AddComponent<engine::SkinnedMeshRenderer>());
    rig->HatPlaceholder.Reset(&body.GetTransform());
    rig->DefaultClotheses.emplace_back(&suit);
    // Init waits until all four items hang under its object with their IDs and slots set.
    catalogue->Init();

    // The string is built from a view with its own length, so zero bytes inside the input are
    // kept.
    engine::Preferences().SetString("Loadout", std::string(fuzz::AsText(data, size)));
    game::PlayerStoreProfile::LoadLoadout();
    // Both sets of slots are static, so they are emptied lest abilities from the previous input
    // remain.
    game::PlayerAbilityManager::ActiveAbilities = {};
    game::PlayerAbilityManager::PasiveAbilities = {};
    game::PlayerAbilityManager::LoadAbilities();
    game::PlayerAbilityManager::EnableEbilities();
    stuff->UpdateAllAccesories(rig, nullptr);
    stuff->UpdateClothes(rig, nullptr);
    // Goes through the catalogue rather than the loadout, so all its items are asked about,
    // whatever IDs the text named.
    for (const auto& [id, item] : catalogue->Items) {
        (void)game::StuffManager::AlredyEquiped(item.Get());
        (void)stuff->GetSkinConflicts(item.Get());
    }
    game::PlayerAbilityManager::SaveAbilities();
    return 0;
}
