#pragma once
// Components of the runner's own that show the loop working until the game's scenes exist.

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace city {

// Spins its object about the up axis.
struct Rotator : engine::Component {
    float DegreesPerSecond = 90.f;
    void OnFrame() override;
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DegreesPerSecond", &Rotator::DegreesPerSecond);
    }
};

// Switches its target on and off in a routine.
struct Blinker : engine::Component {
    float Period = 1.f;
    engine::Ref<engine::SceneObject> Target;
    int Blinks = 0;
    void OnStart() override;
    engine::Routine Blink();
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Period", &Blinker::Period);
        v.Field("Target", &Blinker::Target);
    }
};

// Logs a line once after a delay, by a delayed call of a declared method.
struct Announcer : engine::Component {
    float Delay = 2.f;
    std::string Text = "Hello from the city";
    void OnStart() override;
    void Announce();
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Delay", &Announcer::Delay);
        v.Field("Text", &Announcer::Text);
        v.Method("Announce", &Announcer::Announce);
    }
};

}  // namespace city
