#pragma once
// The progress screen of a scene change. Shown, it loads its scene in the background and
// holds the loaded scene back: a benchmark-time screen until ActivateScene releases it, a
// play-time screen until its smoothed percentage has run up past 99.9, however fast the load
// was, so the player always sees the bar fill before the switch.

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class SceneLoader : public engine::Component {
public:
    enum class SceneName : int32_t { Menu = 0, Game = 1 };

    // The scene to load, by member name.
    SceneName sceneName = SceneName::Menu;
    // Only shows the screen: nothing is loaded.
    bool fakeLoading = false;
    // Released by the bar (play) rather than by a call (the benchmark).
    bool isGamePlay = false;
    // The release flag.
    bool startLoading = false;
    // The displayed percentage; 0 each time the screen is shown.
    float current = 1.f;
    // What the bar runs towards, and how fast.
    float total = 100.f;
    float smoothTime = 3.f;
    float percentage = 0.f;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Slider> loadingSlider;

    // Releases the loaded scene (the benchmark has concluded, or the player plays anyway).
    void ActivateScene() { startLoading = true; }
    // Does nothing.
    void Load() {}

    void OnCreate() override { startLoading = false; }
    // Unless faking, starts the load; the bar starts from 0.
    void OnEnable() override;
    // While in play, runs the bar towards `total` and shows it as "042%".
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("sceneName", &SceneLoader::sceneName);
        v.Field("fakeLoading", &SceneLoader::fakeLoading);
        v.Field("isGamePlay", &SceneLoader::isGamePlay);
        v.Field("startLoading", &SceneLoader::startLoading);
        v.Field("current", &SceneLoader::current);
        v.Field("total", &SceneLoader::total);
        v.Field("smoothTime", &SceneLoader::smoothTime);
        v.Field("percentage", &SceneLoader::percentage);
        v.Field("m_Text", &SceneLoader::m_Text);
        v.Field("loadingSlider", &SceneLoader::loadingSlider);
        v.Method("ActivateScene", &SceneLoader::ActivateScene);
        v.Method("Load", &SceneLoader::Load);
    }

private:
    engine::Routine LoadRoutine();
};

inline constexpr engine::EnumEntry<SceneLoader::SceneName> kSceneLoaderSceneNames[] = {
    {SceneLoader::SceneName::Menu, "Menu"}, {SceneLoader::SceneName::Game, "Game"}};
constexpr std::span<const engine::EnumEntry<SceneLoader::SceneName>> EnumMembers(SceneLoader::SceneName) {
    return kSceneLoaderSceneNames;
}

}  // namespace game
