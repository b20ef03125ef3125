/*
 * Small components driven by engine callbacks: one turns its object a little each frame, the
 * others start a routine or a delayed call in OnStart.
 */
#include "DemoComponents.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace city {

ENGINE_REGISTER_COMPONENT(Rotator, "Rotator");
ENGINE_REGISTER_COMPONENT(Blinker, "Blinker");
ENGINE_REGISTER_COMPONENT(Announcer, "Announcer");

void Rotator::OnFrame() { GetTransform().Rotate({0.f, DegreesPerSecond * engine::Time::DeltaTime(), 0.f}); }

void Blinker::OnStart() { StartRoutine(Blink()); }

engine::Routine Blinker::Blink() {
    for (;;) {
        co_await engine::WaitSeconds{Period};
        // Resolved again after each wait, so a null target skips that toggle and its count while
        // the loop goes on.
        if (engine::SceneObject* t = Target.Get()) {
            t->SetActive(!t->ActiveSelf());
            ++Blinks;
        }
    }
}

void Announcer::OnStart() { Invoke("Announce", Delay); }

void Announcer::Announce() { engine::Log::Info(Text); }

}  // namespace city
