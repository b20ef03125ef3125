#pragma once
// A stat shown in the world: a bar and a percentage label over a character. It shows only
// while the value is between empty and full, and turns towards the camera when it is redrawn.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/progress/stats/CharacterStatDisplay.h"

namespace engine {
class SceneObject;
class TextMesh;
}  // namespace engine

namespace game {

class WorldStatBar : public CharacterStatDisplay {
public:
    static constexpr const char* ofHundredString = "/100";

    engine::Ref<engine::Transform> CamTrf;
    // The bar's front image, scaled along x by the fraction.
    engine::Ref<engine::Transform> SpriteFrontTrf;
    engine::Ref<engine::TextMesh> TextMesh;
    float percentage = 0.f;
    // Shown and hidden together.
    std::vector<engine::Ref<engine::SceneObject>> Children;
    bool isSetActive = true;

    // The base's start, then the camera, the label and the children when they are not set.
    void OnCreate() override;
    void UpdateDisplayValue() override;
    void OnChanged(float) override {}
    void SetStatBarActive(bool on);

    // The label of a fraction: whole percent followed by "/100" ("46/100" for 0.456).
    static std::string Label(float fraction);

    template <class V>
    static void DescribeFields(V& v) {
        CharacterStatDisplay::DescribeFields(v);
        v.Field("CamTrf", &WorldStatBar::CamTrf);
        v.Field("SpriteFrontTrf", &WorldStatBar::SpriteFrontTrf);
        v.Field("TextMesh", &WorldStatBar::TextMesh);
        v.Field("Children", &WorldStatBar::Children);
    }
};

}  // namespace game
