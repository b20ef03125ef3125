#pragma once
// The menu's customisation screen: the player picks a part (its button highlighted, its
// preview camera shown), steps through that part's items left and right on the preview model,
// and saves the look with "select"; leaving the part without saving puts the stored look back.
// Caps and hair exclude each other: stepping the cap hides all hair and stores "Hair" = 0, and
// the other way round.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Button.h"
#include "game/shell/Outfit.h"
#include "game/shell/outfits/OutfitType.h"

namespace engine {
class SceneObject;
}

namespace game {

class OutfitManager : public engine::Component {
public:
    using OutfitType = game::OutfitType;

    engine::Ref<engine::SceneObject> leftRightPanel;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> selectBtn;
    // The key of each part, by its OutfitType value (entry 0 unused).
    std::vector<std::string> prefs;
    OutfitType outfitType = OutfitType::None;
    // The preview cameras by OutfitType; entry 0 shows the whole body.
    std::vector<engine::Ref<engine::SceneObject>> cams;
    Outfit::Parts shirts;
    Outfit::Parts cap;
    Outfit::Parts shorts;
    Outfit::Parts glasses;
    Outfit::Parts mask;
    Outfit::Parts hair;
    Outfit::Parts bags;
    // One per part button, by OutfitType value - 1.
    std::vector<engine::Ref<engine::SceneObject>> highlighters;
    std::vector<engine::Ref<engine::Button>> allDressBtns;
    // The index previewed per OutfitType value.
    std::vector<int32_t> currentOutPref;

    void OnStart() override;

    // Picks the part to change.
    void SelectOutfit(int32_t id);
    // Steps the picked part's preview one item right (or left), wrapping at both ends.
    void ChangeOutfit(bool right);
    void ChangeRight() { ChangeOutfit(true); }
    void ChangeLeft() { ChangeOutfit(false); }
    // Stores every previewed index under its key (the "select" button).
    void LoadOutfit();
    // Leaves the part: highlights off, the whole-body camera, the stored look back on the
    // preview model and the unsaved previews dropped.
    void ExitOutSelection();
    // Every list shows its stored item.
    void ActiveDeafaultOutfit();

    // The preview model's list of a part; null for None or a value out of range.
    Outfit::Parts* List(OutfitType type);
    // The key of a part: prefs[type] when set, else the part's own key.
    std::string KeyOf(OutfitType type) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("leftRightPanel", &OutfitManager::leftRightPanel);
        v.Field("nextBtn", &OutfitManager::nextBtn);
        v.Field("selectBtn", &OutfitManager::selectBtn);
        v.Field("prefs", &OutfitManager::prefs);
        v.Field("outfitType", &OutfitManager::outfitType);
        v.Field("cams", &OutfitManager::cams);
        v.Field("shirts", &OutfitManager::shirts);
        v.Field("cap", &OutfitManager::cap);
        v.Field("shorts", &OutfitManager::shorts);
        v.Field("glasses", &OutfitManager::glasses);
        v.Field("mask", &OutfitManager::mask);
        v.Field("hair", &OutfitManager::hair);
        v.Field("bags", &OutfitManager::bags);
        v.Field("highlighters", &OutfitManager::highlighters);
        v.Field("allDressBtns", &OutfitManager::allDressBtns);
        v.Method("ChangeRight", &OutfitManager::ChangeRight);
        v.Method("ChangeLeft", &OutfitManager::ChangeLeft);
        v.Method("LoadOutfit", &OutfitManager::LoadOutfit);
        v.Method("ExitOutSelection", &OutfitManager::ExitOutSelection);
    }

private:
    void ReadStored();
    void Highlight(int32_t button);
    void ShowCamera(int32_t index);
};

}  // namespace game
