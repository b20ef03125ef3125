/*
 * Keeps toggles, sliders and the stored sound values in step through SoundManager. A toggle
 * listens for changes of its kind and redraws itself; a slider's move writes the value, which
 * reaches the toggle through that same notice. Redraws use the setters that don't notify, which
 * keeps a change from circling back.
 */
#include "game/shell/menu/SoundControls.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

ENGINE_REGISTER_COMPONENT(game::SoundButtonToggle, "SoundButtonToggle");
ENGINE_REGISTER_COMPONENT(game::SoundSliderController, "SoundSliderController");
ENGINE_REGISTER_COMPONENT(game::LocalSoundManager, "LocalSoundManager");

namespace game {

void SoundButtonToggle::OnCreate() {
    const engine::Ref<SoundButtonToggle> self(this);
    SoundManager::instance().AddValueChangeByType(
        Type,
        [self](float value) {
            if (SoundButtonToggle* t = self.Get()) t->Refresh(value);
        },
        this);
    if (engine::Toggle* toggle = GetComponent<engine::Toggle>())
        toggle->OnValueChanged().AddListener(this, [self](bool on) {
            if (SoundButtonToggle* t = self.Get()) t->ToggleAction(on);
        });
}

void SoundButtonToggle::Refresh(float value) {
    // Without the silent setter, a redraw would call ToggleAction and write the value again.
    if (engine::Toggle* toggle = GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(value > 0.f);
}

void SoundButtonToggle::ToggleAction(bool on) {
    SoundManager& sound = SoundManager::instance();
    const float current = sound.GetValueByType(Type);
    // Turning on keeps a current value of 0.3, but a current value of 0 becomes 0.5 so that
    // something can be heard.
    const float value = on ? (current > 0.f ? current : 0.5f) : 0.f;
    // Setting the value runs the listeners, which may destroy this component, so the Ref is
    // checked before any member is touched again.
    const engine::Ref<SoundButtonToggle> self(this);
    sound.SetValueByType(value, Type);
    if (!self.Get()) return;
    engine::Slider* slider = ValueSlider.Get();
    if (!slider) return;
    // The slider moves only when it disagrees with the toggle: off takes 0.3 to 0, on takes 0 to
    // the value just set. A slider already above 0 stays put.
    if (!on && slider->Value() > 0.f) slider->SetValue(0.f);
    else if (on && slider->Value() == 0.f) slider->SetValue(value);
}

void SoundSliderController::OnCreate() {
    engine::Slider* slider = GetComponent<engine::Slider>();
    if (!slider) return;
    // Filled silently, so showing the stored value doesn't count as a move by the player.
    slider->SetValueWithoutNotify(SoundManager::instance().GetValueByType(SoundType));
    // A move sets the value of its kind, as the menu's sound manager's setters do.
    const engine::Ref<SoundSliderController> self(this);
    slider->OnValueChanged().AddListener(this, [self](float value) {
        if (SoundSliderController* s = self.Get()) SoundManager::instance().SetValueByType(value, s->SoundType);
    });
}

void LocalSoundManager::OnStart() {
    SoundManager& sound = SoundManager::instance();
    // Each value read goes straight back through its setter: the number stays the same, but the
    // setter's effects run again for this scene.
    sound.SetSoundValue(sound.GetSoundValue());
    sound.SetMusicValue(sound.GetMusicValue());
}

}  // namespace game
