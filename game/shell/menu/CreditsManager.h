#pragma once
// The menu's scrolling credits: lines copied from a template rise from a start mark towards an
// end mark and fade on the way; a new line follows once the last is a line's height up, and
// after the last line the credits pause 3 s and start over. The music used (the menu's clips
// and the radio's) is credited after the lines set in the scene.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/runtime/sound/RadioManager.h"

namespace engine {
class RectLayout;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CreditsManager : public engine::Component {
public:
    static constexpr float PauseAfterLastLine = 3.f;

    std::vector<std::string> CreditsLines;
    // Interface units a frame.
    float ScrollSpeed = 1.f;
    engine::Ref<engine::RectLayout> TextSample;
    engine::Ref<engine::RectLayout> StartTextPosition;
    engine::Ref<engine::RectLayout> EndTextPosition;
    engine::Ref<engine::SceneObject> CreditsPanel;
    engine::Ref<RadioManager> RadioManagerPrefub;
    // How long a line takes from the start mark to the end mark.
    float textLifeTime = 0.f;
    engine::Ref<engine::RectLayout> lastInitedText;
    int32_t currentLineIndex = 0;
    float waitTimer = 0.f;
    // The lines shown, with the game time each was made.
    std::vector<std::pair<engine::Ref<engine::Text>, double>> initedTexts;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override { Clear(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("CreditsLines", &CreditsManager::CreditsLines);
        v.Field("ScrollSpeed", &CreditsManager::ScrollSpeed);
        v.Field("TextSample", &CreditsManager::TextSample);
        v.Field("StartTextPosition", &CreditsManager::StartTextPosition);
        v.Field("EndTextPosition", &CreditsManager::EndTextPosition);
        v.Field("CreditsPanel", &CreditsManager::CreditsPanel);
        v.Field("RadioManagerPrefub", &CreditsManager::RadioManagerPrefub);
    }

private:
    void CreateLine(size_t index);
    void Clear();
};

}  // namespace game
