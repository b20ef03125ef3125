/*
 * Keeps a preview index per part in currentOutPref, apart from the stored indices, so stepping
 * changes the model while saving waits for LoadOutfit. SelectOutfit sets the part that
 * ChangeOutfit then steps; with no part picked, ChangeOutfit does nothing. ExitOutSelection
 * dresses the model from the stored indices again. Caps and hair differ: stepping one stores 0 for
 * the other at once, so leaving without saving does not bring that earlier index back.
 */
#include "game/shell/outfits/OutfitManager.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/shell/outfits/OutfitParts.h"

ENGINE_REGISTER_COMPONENT(game::OutfitManager, "OutfitManager");

namespace game {

namespace {

constexpr int32_t PartCount = 7;

void ShowPart(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int32_t index) {
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].Get() : nullptr;
}

}  // namespace

void OutfitManager::OnStart() { ReadStored(); }

void OutfitManager::ReadStored() {
    // One entry per part at least, whatever the editor's key list holds.
    currentOutPref.assign(std::max(prefs.size(), size_t(PartCount + 1)), 0);
    for (int32_t i = 1; i <= PartCount; ++i) currentOutPref[size_t(i)] = outfit::Stored(KeyOf(OutfitType(i)));
    // Keys beyond the seven parts are read too, but LoadOutfit stores only entries 1 to 7.
    for (size_t i = PartCount + 1; i < prefs.size(); ++i) currentOutPref[i] = outfit::Stored(prefs[i]);
}

std::string OutfitManager::KeyOf(OutfitType type) const {
    const int32_t i = int32_t(type);
    if (i >= 0 && size_t(i) < prefs.size() && !prefs[size_t(i)].empty()) return prefs[size_t(i)];
    // Keys counts from 0 and the types from 1, so type 3 with no entry of its own in prefs, or an
    // empty one, takes Keys[2].
    if (i >= 1 && i <= PartCount) return outfit::Keys[size_t(i - 1)];
    return {};
}

Outfit::Parts* OutfitManager::List(OutfitType type) {
    switch (type) {
        case OutfitType::Shirt: return &shirts;
        case OutfitType::Cap: return &cap;
        case OutfitType::Short: return &shorts;
        case OutfitType::Glasses: return &glasses;
        case OutfitType::Mask: return &mask;
        case OutfitType::Hair: return &hair;
        case OutfitType::Bags: return &bags;
        default: return nullptr;
    }
}

// Unsaved previews of parts picked earlier stay in currentOutPref, so one LoadOutfit saves them
// all. The next button stays hidden until ExitOutSelection.
void OutfitManager::SelectOutfit(int32_t id) {
    if (id < 1 || id > PartCount) {
        engine::Log::Warning("OutfitManager: no outfit part " + std::to_string(id));
        return;
    }
    outfitType = OutfitType(id);
    ShowPart(leftRightPanel.Get(), true);
    // Marks and buttons count from 0, but camera 0 is the whole body, so part 3 uses mark 2 and
    // camera 3.
    Highlight(id - 1);
    ShowCamera(id);
    if (engine::Button* next = nextBtn.Get()) ShowPart(&next->Owner(), false);
}

// Passing -1 clears every mark and leaves all buttons usable; otherwise the picked button is
// disabled until another is picked or the part is left.
void OutfitManager::Highlight(int32_t button) {
    const std::vector<engine::Ref<engine::SceneObject>> marks = highlighters;
    for (const engine::Ref<engine::SceneObject>& mark : marks) ShowPart(mark.Get(), false);
    const std::vector<engine::Ref<engine::Button>> buttons = allDressBtns;
    for (const engine::Ref<engine::Button>& b : buttons)
        if (engine::Button* live = b.Get()) live->Interactable = true;
    if (button < 0) return;
    ShowPart(At(marks, button), true);
    if (engine::Button* b = At(buttons, button)) b->Interactable = false;
}

void OutfitManager::ShowCamera(int32_t index) {
    const std::vector<engine::Ref<engine::SceneObject>> all = cams;
    for (const engine::Ref<engine::SceneObject>& cam : all) ShowPart(cam.Get(), false);
    ShowPart(At(all, index), true);
}

void OutfitManager::ChangeOutfit(bool right) {
    Outfit::Parts* list = List(outfitType);
    if (!list) return;
    const int32_t type = int32_t(outfitType);
    if (currentOutPref.size() <= size_t(type)) currentOutPref.resize(size_t(type) + 1, 0);
    // The other of cap and hair comes off, and so does its preview, or saving would store it back.
    if (outfitType == OutfitType::Cap || outfitType == OutfitType::Hair) {
        const OutfitType other = outfitType == OutfitType::Cap ? OutfitType::Hair : OutfitType::Cap;
        outfit::HideAll(*List(other));
        outfit::Store(KeyOf(other), 0);
        currentOutPref[size_t(other)] = 0;
    }
    const Outfit::Parts items = *list;
    if (items.empty()) {
        engine::Log::Warning("OutfitManager: the preview has no items of " + KeyOf(outfitType));
        return;
    }
    const int32_t count = int32_t(items.size());
    // The index may come raw from the store, so it is brought into range before stepping. With 4
    // items, right from 3 gives 0 and left from 0 gives 3.
    const int32_t current = outfit::ValidIndex(currentOutPref[size_t(type)], items.size(), KeyOf(outfitType));
    const int32_t next = right ? (current + 1 >= count ? 0 : current + 1) : (current - 1 < 0 ? count - 1 : current - 1);
    currentOutPref[size_t(type)] = next;
    if (engine::Button* select = selectBtn.Get()) select->Interactable = true;
    outfit::ShowOnly(items, next);
}

void OutfitManager::LoadOutfit() {
    // When the previews have not been filled yet, the stored values are read first, so saving
    // writes them back unchanged.
    if (currentOutPref.size() <= size_t(PartCount)) ReadStored();
    for (int32_t i = 1; i <= PartCount; ++i) {
        const std::string key = KeyOf(OutfitType(i));
        outfit::Store(key, currentOutPref[size_t(i)]);
        engine::Log::Info(key + " " + std::to_string(outfit::Stored(key)));
    }
}

void OutfitManager::ExitOutSelection() {
    Highlight(-1);
    // Needs outfitType before it is reset below. With no part picked this hides camera 0, which
    // the next line shows again.
    if (engine::SceneObject* cam = At(cams, int32_t(outfitType))) ShowPart(cam, false);
    ShowPart(At(cams, 0), true);
    outfitType = OutfitType::None;
    ShowPart(leftRightPanel.Get(), false);
    if (engine::Button* next = nextBtn.Get()) ShowPart(&next->Owner(), true);
    ActiveDeafaultOutfit();
    // Without this, the next LoadOutfit would store the previews just dropped.
    ReadStored();
}

void OutfitManager::ActiveDeafaultOutfit() {
    // Dereferencing relies on List knowing every type from 1 to 7.
    for (int32_t i = 1; i <= PartCount; ++i) outfit::Wear(*List(OutfitType(i)), KeyOf(OutfitType(i)));
}

}  // namespace game
