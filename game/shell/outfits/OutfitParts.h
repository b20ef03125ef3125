#pragma once
// What the outfit screens and the dressed characters share: the stored index of a part read
// safely for its list, one list showing only its worn item, and the phone's one-tap cycling of
// a part with caps and hair excluding each other.

#include <cstdint>
#include <string_view>

#include "game/shell/Outfit.h"

namespace engine {
class SceneObject;
}

namespace game::outfit {

// The stored index under the key (0 when missing).
int32_t Stored(std::string_view key);
// Stores the index (written to the file at once).
void Store(std::string_view key, int32_t index);

// An index made valid for a list of `length` items: past the end it wraps, below 0 it is 0;
// -1 for an empty list. A stored index that needed this is logged under `key`.
int32_t ValidIndex(int32_t index, size_t length, std::string_view key);
// The stored index of the key, made valid for the list.
int32_t StoredIndex(std::string_view key, size_t length);

// Hides every item of the list.
void HideAll(const Outfit::Parts& list);
// Hides every item and shows the one at `index` (none for an index out of range).
void ShowOnly(const Outfit::Parts& list, int32_t index);
// Shows the list's item at the key's stored index, and only that.
void Wear(const Outfit::Parts& list, std::string_view key);

// The outfit part lists by key ("Shirts" to `shirts`, …, "Bag" to `bags`); null for another key.
const Outfit::Parts* ListOf(const Outfit& outfit, std::string_view key);

// One tap on a part of the phone's outfit screen: the cap's or the hair's other list hidden and
// its key stored as 0 first; then only `highlighter` shown among `highlighters`, the next item
// of the list worn (after the last, the first) and its index stored. True when an item was worn.
bool CyclePart(const Outfit& outfit, std::string_view key, const std::vector<engine::Ref<engine::SceneObject>>& highlighters,
               size_t highlighter);

}  // namespace game::outfit
