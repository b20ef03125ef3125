/*
 * Turns the stored index of an outfit part into the one item shown from its list. Stored values
 * are read raw and pass through ValidIndex before they pick an item, so an index off the list
 * still lands on one. Wear shows what is stored, while CyclePart steps on from it, shows the next
 * item and then stores that.
 */
#include "game/shell/outfits/OutfitParts.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/shell/outfits/OutfitType.h"

namespace game::outfit {

int32_t Stored(std::string_view key) { return engine::Preferences().GetInt(key, 0); }

void Store(std::string_view key, int32_t index) {
    engine::Preferences().SetInt(key, index);
    engine::Preferences().Flush();
}

int32_t ValidIndex(int32_t index, size_t length, std::string_view key) {
    if (length == 0) return -1;
    if (index >= 0 && size_t(index) < length) return index;
    // With 5 items, 7 becomes 2 and -3 becomes 0. Negatives are split off first because the cast
    // to size_t would turn them into huge numbers.
    const int32_t valid = index < 0 ? 0 : int32_t(size_t(index) % length);
    engine::Log::Warning("Outfit: the index " + std::to_string(index) + " of \"" + std::string(key) + "\" is not on its list of " +
                         std::to_string(length) + "; item " + std::to_string(valid) + " is worn");
    return valid;
}

int32_t StoredIndex(std::string_view key, size_t length) { return ValidIndex(Stored(key), length, key); }

void HideAll(const Outfit::Parts& list) {
    // A copy: hiding an item may run hooks that change the list.
    const Outfit::Parts items = list;
    for (const engine::Ref<engine::SceneObject>& item : items)
        if (engine::SceneObject* o = item.Get()) o->SetActive(false);
}

void ShowOnly(const Outfit::Parts& list, int32_t index) {
    const Outfit::Parts items = list;
    HideAll(items);
    // ValidIndex gives -1 for an empty list, which ends here with nothing shown.
    if (index < 0 || size_t(index) >= items.size()) return;
    if (engine::SceneObject* o = items[size_t(index)].Get()) o->SetActive(true);
}

void Wear(const Outfit::Parts& list, std::string_view key) { ShowOnly(list, StoredIndex(key, list.size())); }

// The result points into the caller's outfit, so it must not be kept beyond that object's life.
const Outfit::Parts* ListOf(const Outfit& outfit, std::string_view key) {
    if (key == ShirtsKey) return &outfit.shirts;
    if (key == CapKey) return &outfit.cap;
    if (key == ShortsKey) return &outfit.shorts;
    if (key == GlassesKey) return &outfit.glasses;
    if (key == MaskKey) return &outfit.mask;
    if (key == HairKey) return &outfit.hair;
    if (key == BagKey) return &outfit.bags;
    return nullptr;
}

bool CyclePart(const Outfit& outfit, std::string_view key, const std::vector<engine::Ref<engine::SceneObject>>& highlighters,
               size_t highlighter) {
    const Outfit::Parts* found = ListOf(outfit, key);
    if (!found) {
        engine::Log::Error("Outfit: no outfit part \"" + std::string(key) + "\"");
        return false;
    }
    // Copies: what the hooks of the items shown and hidden do to the lists does not reach here.
    const Outfit::Parts list = *found;
    if (key == CapKey || key == HairKey) {
        const bool cap = key == CapKey;
        HideAll(cap ? outfit.hair : outfit.cap);
        Store(cap ? HairKey : CapKey, 0);
    }
    const int32_t index = Stored(key);
    const std::vector<engine::Ref<engine::SceneObject>> marks = highlighters;
    // The highlighter moves even when the list turns out empty below; the false returned there
    // tells the caller that nothing was worn.
    for (size_t i = 0; i < marks.size(); ++i)
        if (engine::SceneObject* o = marks[i].Get()) o->SetActive(i == highlighter);
    if (list.empty()) {
        engine::Log::Warning("Outfit: the list of \"" + std::string(key) + "\" is empty; nothing to wear");
        return false;
    }
    const int32_t current = ValidIndex(index, list.size(), key);
    // With 3 items, 0 steps to 1 and 2 goes back to 0.
    const int32_t next = size_t(current) + 1 >= list.size() ? 0 : current + 1;
    ShowOnly(list, next);
    Store(key, next);
    return true;
}

}  // namespace game::outfit
