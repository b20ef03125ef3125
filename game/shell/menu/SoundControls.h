#pragma once
// The sound widgets of the settings: a toggle that switches a kind of sound on and off (with the
// slider beside it following), a slider that starts at the stored value of its kind, and the
// menu's sound manager that applies the stored values again and takes the sliders' moves.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/runtime/sound/SoundManager.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

namespace game {

class SoundButtonToggle : public engine::Component {
public:
    engine::Ref<engine::Slider> ValueSlider;
    SoundManager::SoundType Type = SoundManager::SoundType::Sound;

    // On: the current value if above 0, else half; off: 0. A linked slider follows.
    void ToggleAction(bool on);
    // The toggle shows whether the value is above 0.
    void Refresh(float value);

    void OnCreate() override;
    void OnStart() override { Refresh(SoundManager::instance().GetValueByType(Type)); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ValueSlider", &SoundButtonToggle::ValueSlider);
        v.Field("Type", &SoundButtonToggle::Type);
    }
};

// Starts at the stored value of its kind, and its moves set that value.
class SoundSliderController : public engine::Component {
public:
    SoundManager::SoundType SoundType = SoundManager::SoundType::Sound;

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SoundType", &SoundSliderController::SoundType);
    }
};

class LocalSoundManager : public engine::Component {
public:
    void SetSoundVolume(float v) { SoundManager::instance().SetSoundValue(v); }
    void SetMusicVolume(float v) { SoundManager::instance().SetMusicValue(v); }

    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        (void)v;
    }
};

}  // namespace game
