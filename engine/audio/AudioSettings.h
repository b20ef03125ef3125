#pragma once
// The audio clock: seconds of real time the current world's audio has run, advanced at the
// end of each frame (it does not follow the time scale). AudioSource::PlayScheduled starts
// sources at times of this clock.

namespace engine {

struct AudioSettings {
    static double DspTime();
};

}  // namespace engine
