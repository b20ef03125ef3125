#pragma once
// A cutscene step that fades the cutscene panel's picture from one colour towards another,
// easing in as it goes, and ends itself once its time is out; it leaves the picture clear.

#include "engine/core/MathFieldCodecs.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/missions/cutscenes/Cutscene.h"

namespace game {

class AnimatePanel : public Cutscene {
public:
    engine::Color StartColor = engine::Color::clear;
    engine::Color EndColor = engine::Color::clear;
    engine::Color CurrentColor = engine::Color::clear;
    // Seconds of fading before the step ends.
    float TimeOut = 0.f;
    float Speed = 1.f;
    float timer = 0.f;
    engine::Ref<engine::Image> img;

    void StartScene() override;
    void EndScene(bool isCheck) override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        Cutscene::DescribeFields(v);
        v.Field("StartColor", &AnimatePanel::StartColor);
        v.Field("EndColor", &AnimatePanel::EndColor);
        v.Field("TimeOut", &AnimatePanel::TimeOut);
        v.Field("Speed", &AnimatePanel::Speed);
    }
};

}  // namespace game
