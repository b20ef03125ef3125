/*
 * Each tap names a key and the position of its mark, and Select passes both to outfit::CyclePart
 * with the lists of the current GameManager. Worn runs only after an item has been shown and its
 * index stored, so an empty list or a missing hub reports nothing.
 */
#include "game/shell/outfits/OutfitPartButtons.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/shell/GameManager.h"
#include "game/shell/outfits/OutfitParts.h"
#include "game/shell/outfits/OutfitType.h"

namespace game {

void OutfitPartButtons::SelectShirt() { Select(outfit::ShirtsKey, 0); }
void OutfitPartButtons::SelectCap() { Select(outfit::CapKey, 1); }
void OutfitPartButtons::SelectShort() { Select(outfit::ShortsKey, 2); }
void OutfitPartButtons::SelectGlasses() { Select(outfit::GlassesKey, 3); }
void OutfitPartButtons::SelectMask() { Select(outfit::MaskKey, 4); }
void OutfitPartButtons::SelectHair() { Select(outfit::HairKey, 5); }
void OutfitPartButtons::SelectBag() { Select(outfit::BagKey, 6); }

void OutfitPartButtons::Select(std::string_view key, size_t highlighter) {
    GameManager* hub = GameManager::Instance();
    if (!hub) {
        engine::Log::Error("OutfitHandler: no game hub with the outfit lists; nothing is worn");
        return;
    }
    // The hub's lists are copied by the cycling, so a hook that takes the hub away is harmless.
    if (outfit::CyclePart(hub->outfit, key, highlighters, highlighter)) Worn(key);
}

void OutfitPartButtons::OnDisable() {
    // A copy, since switching a mark off may run hooks that change the list.
    const std::vector<engine::Ref<engine::SceneObject>> marks = highlighters;
    for (const engine::Ref<engine::SceneObject>& mark : marks)
        if (engine::SceneObject* o = mark.Get()) o->SetActive(false);
}

}  // namespace game
