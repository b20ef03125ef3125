#pragma once
// The seven part buttons of an outfit screen in the game: a tap cycles that part of the hero's
// outfit on the hub's lists (GameManager::outfit) and shows the part's highlighter (shirt 0,
// cap 1, shorts 2, glasses 3, mask 4, hair 5, bag 6). The screen switched off hides every
// highlighter. OutfitHandler (the phone's outfit screen) and TrainHandler are the two screens.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace engine {
class SceneObject;
}

namespace game {

class OutfitPartButtons : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> highlighters;

    void SelectShirt();
    void SelectCap();
    void SelectShort();
    void SelectGlasses();
    void SelectMask();
    void SelectHair();
    void SelectBag();

    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("highlighters", &OutfitPartButtons::highlighters);
        v.Method("SelectShirt", &OutfitPartButtons::SelectShirt);
        v.Method("SelectCap", &OutfitPartButtons::SelectCap);
        v.Method("SelectShort", &OutfitPartButtons::SelectShort);
        v.Method("SelectGlasses", &OutfitPartButtons::SelectGlasses);
        v.Method("SelectMask", &OutfitPartButtons::SelectMask);
        v.Method("SelectHair", &OutfitPartButtons::SelectHair);
        v.Method("SelectBag", &OutfitPartButtons::SelectBag);
    }

protected:
    // Told the key of a part just worn.
    virtual void Worn(std::string_view key) { (void)key; }

private:
    void Select(std::string_view key, size_t highlighter);
};

}  // namespace game
