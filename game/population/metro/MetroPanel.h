#pragma once
// The station panel of a metro ride: opened once the entry cutscene is over, with play paused
// under the panel's own pause token. The map's station marks show the metro picture, coloured
// by the ride's state, the chosen terminus pulsing; the panel's station buttons tap the marks.
// A ride or a close gives the pause back; a close without a ride leaves by the station the
// hero came in at, so the ride always ends.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/shell/MenuPanelManager.h"

namespace game {

class Metro;
class MetroManager;

class MetroPanel : public engine::Component {
public:
    static constexpr const char* PauseToken = "MetroPanel";

    struct AnimationSetup {
        float Scale = 2.f;
        engine::Color StartColor = engine::Color::white;
        engine::Color EndColor = engine::Color::white;
        float timePerFrame = 2.f;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Scale", &AnimationSetup::Scale);
            v.Field("StartColor", &AnimationSetup::StartColor);
            v.Field("EndColor", &AnimationSetup::EndColor);
            v.Field("timePerFrame", &AnimationSetup::timePerFrame);
        }
    };

    engine::SpritePtr MenuMapSprite;
    engine::SpritePtr MetroMapSprite;
    // The marks' size on the map.
    float NormalScale = 20.f;
    engine::Ref<engine::Animator> MetroPaneleAnimator;
    engine::Ref<MenuPanelManager> MenuManager;
    AnimationSetup AnimationSettings;
    engine::Ref<MetroManager> manager;
    engine::Ref<Metro> animatedMetro;
    float timer = 0.f;
    engine::Ref<engine::SceneObject> player;

    static MetroPanel* Instance() { return instance.Live(); }

    void OnCreate() override { instance.Reset(this); }
    // The terminus' pulse.
    void OnFrame() override;
    // Gone mid-ride: the pause goes with it.
    void OnDisable() override;

    // Shows the panel with play paused, while the hero lives.
    void Open();
    // The panel's close: without a ride the hero leaves by the station he is at.
    void Close();
    // The panel's part of a ride or a close: the pause given back, the marks as they were.
    void Leave();
    bool IsShown() const { return shown; }
    // Colours the marks: the current station yellow, the terminus green, the others white.
    void UpdateMarks();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MenuMapSprite", &MetroPanel::MenuMapSprite);
        v.Field("MetroMapSprite", &MetroPanel::MetroMapSprite);
        v.Field("NormalScale", &MetroPanel::NormalScale);
        v.Field("MetroPaneleAnimator", &MetroPanel::MetroPaneleAnimator);
        v.Field("MenuManager", &MetroPanel::MenuManager);
        v.Field("AnimationSettings", &MetroPanel::AnimationSettings);
        v.Method("Open", &MetroPanel::Open);
        v.Method("Close", &MetroPanel::Close);
    }

private:
    game::MetroManager* Manager();
    void Pulse(Metro& terminus);

    bool shown = false;
    static inline engine::Ref<MetroPanel> instance;
};

}  // namespace game
