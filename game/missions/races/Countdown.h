#pragma once
// The race's countdown on the screen: the countdown animation's events show its texts one by
// one ("3", "2", "1", "GO!") and play their beep on the audio source. An animation event
// carries no value, so each `Tick` shows the next text of the list and plays the next sound
// (the last sound repeats when there are fewer sounds than texts); the animation starting
// again starts the list over through `ResetTicks`.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Text.h"

namespace game {

class Countdown : public engine::Component {
public:
    engine::Ref<engine::AudioSource> aSource;
    engine::Ref<engine::Text> textSource;
    std::vector<std::string> texts;
    std::vector<engine::AudioClipHandle> sounds;

    // Plays the clip on the source.
    void SetAudio(const engine::AudioClipHandle& clip);
    void SetText(const std::string& text);
    // The next text and its sound.
    void Tick();
    // The text cleared and the list started over.
    void ResetTicks();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("aSource", &Countdown::aSource);
        v.Field("textSource", &Countdown::textSource);
        v.Field("texts", &Countdown::texts);
        v.Field("sounds", &Countdown::sounds);
        v.Method("Tick", &Countdown::Tick);
        v.Method("ResetTicks", &Countdown::ResetTicks);
    }

private:
    size_t next = 0;
};

}  // namespace game
