#pragma once
// An interface stress test: posts a gems line to the message log once a second and spins two
// interface objects about the view axis.

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"

namespace game {

class TestUI : public engine::Component {
public:
    engine::Ref<engine::SceneObject> UIObject;
    engine::Ref<engine::SceneObject> UIObjectOnCanvas;
    bool work = false;
    bool rotate = false;
    bool rotateCanvas = false;
    float timer = 0.f;

    void Work() { work = !work; }
    void Rotate() { rotate = !rotate; }
    void RotateCanvas() { rotateCanvas = !rotateCanvas; }

    // With `work`, a "geeeeems" line once a second; with `rotate` / `rotateCanvas` the
    // objects turn 15 / 10 degrees a frame.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("UIObject", &TestUI::UIObject);
        v.Field("UIObjectOnCanvas", &TestUI::UIObjectOnCanvas);
        v.Field("work", &TestUI::work);
        v.Field("rotate", &TestUI::rotate);
        v.Field("rotateCanvas", &TestUI::rotateCanvas);
        v.Method("Work", &TestUI::Work);
        v.Method("Rotate", &TestUI::Rotate);
        v.Method("RotateCanvas", &TestUI::RotateCanvas);
    }
};

}  // namespace game
