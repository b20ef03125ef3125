#pragma once
// The car radio of the game scene: while the hero sits in a vehicle with a radio it plays
// one of the stations on the music player's source. Each station remembers when it was left
// and where its clip was, so coming back soon resumes the clip where it would be by now and
// coming back later tunes into another clip. The "Radio" control steps between stations.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class RadioManager : public engine::Component {
public:
    struct RadioStation {
        std::string Name;
        engine::SpritePtr LogoSprite;
        std::vector<engine::AudioClipHandle> AudioClips;
        int32_t CurrentClipIndex = 0;
        // Heard before.
        bool StationEnabled = false;
        // Physics-clock seconds when it was left, and the clip position then.
        float LastTime = 0.f;
        float LastClipTime = 0.f;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Name", &RadioStation::Name);
            v.Field("LogoSprite", &RadioStation::LogoSprite);
            v.Field("AudioClips", &RadioStation::AudioClips);
            v.Field("CurrentClipIndex", &RadioStation::CurrentClipIndex);
        }
    };

    // No clip starts within this many seconds of its end.
    static constexpr float ClipOffset = 1.5f;

    engine::Ref<engine::SceneObject> RadioPanel;
    engine::Ref<engine::Image> RadioLogoImage;
    engine::Ref<engine::Text> RadioNameText;
    std::vector<RadioStation> Stations;
    // Set while a timed mission plays its own music.
    bool BlockRadio = false;
    int32_t currentRadioIndex = 0;
    engine::Ref<engine::AudioSource> audioSource;
    bool isPlay = false;
    float prevRadioInput = 0.f;

    // The registered radio, null without one.
    static RadioManager* Instance() { return instance.Live(); }

    // Nothing while blocked; otherwise shows the panel and tunes into a random station.
    void EnableRadio();
    // When playing: hides the panel and stops the source.
    void DisableRadio();
    void NextStation();
    void PrevStation();
    // Tunes into the current station (see the header comment).
    void EnableStation();
    // Remembers when and where the current station was left.
    void DisableStation();
    // A new clip from the start once the current one has ended.
    void NextClip();
    // With `isStop`, stops the source. Otherwise plays the station's current clip from a
    // random point (offset 0), from the start (negative) or from the offset, never later
    // than ClipOffset before its end (and from the start for a clip shorter than that).
    void TurnClipFromPlace(float timeOffset, bool isStop);
    // 0 when start..end-1 holds one index or none; otherwise a uniform draw from that range
    // other than `exclusion`.
    static int32_t GetRandomIndex(int32_t start, int32_t end, int32_t exclusion);

    // Registers this radio, replacing any earlier one.
    void OnCreate() override;
    void OnPhysicsStep() override;
    // Follows the hero into and out of vehicles, and the "Radio" control.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RadioPanel", &RadioManager::RadioPanel);
        v.Field("RadioLogoImage", &RadioManager::RadioLogoImage);
        v.Field("RadioNameText", &RadioManager::RadioNameText);
        v.Field("Stations", &RadioManager::Stations);
        v.Field("BlockRadio", &RadioManager::BlockRadio);
        v.Method("EnableRadio", &RadioManager::EnableRadio);
        v.Method("DisableRadio", &RadioManager::DisableRadio);
        v.Method("NextStation", &RadioManager::NextStation);
        v.Method("PrevStation", &RadioManager::PrevStation);
    }

private:
    RadioStation* CurrentStation();

    static inline engine::Ref<RadioManager> instance;
};

}  // namespace game
