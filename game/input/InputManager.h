#pragma once
// The input manager on the camera root's "CameraInput" object: once per rendered frame it lets
// the active input preset fill the 19 typed input slots, which the player, the camera modes,
// the weapons and a few vehicles then read by type, with a default for a slot that nothing
// filled this frame. Slots can be switched off in groups.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/input/presets/GameInput.h"
#include "game/input/Input.h"

namespace game {

class InputManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "CameraInput";
    // The double-click window of the secondary presets, seconds.
    static inline float DoubleClickTimeout = 0.25f;

    InputArray inputs;
    std::vector<engine::Ref<GameInput>> GameInputs;  // the presets on this object, in order
    engine::Ref<GameInput> currInput;
    game::InputPreset InputPreset = game::InputPreset::ThirdPerson;  // the wanted preset kind
    bool MobileInput = false;
    bool IsValid = false;
    bool FilterInput = true;
    bool isCheck = false;  // the desktop test set-up in the editor

    // The registered manager while it lives; else the first one under the camera root, or a
    // new one on a new "CameraInput" object there.
    static InputManager& Instance();
    // The registered manager or none, without creating one.
    static InputManager* Registered() { return instance.Live(); }

    void OnCreate() override;
    void OnStart() override;

    // The per-frame input step; the camera manager calls it before its mode's frame step.
    void GameUpdate();

    // The slot's value when the slot was filled this frame, else `defaultValue`. Enabled is
    // not looked at. A filled slot of another kind answers the default (logged once a slot).
    template <class T>
    T GetInput(InputType type, T defaultValue) const;
    // The slot record itself (null for a type outside the table).
    const Input* GetInput(InputType type) const;
    Input* GetInput(InputType type);
    InputArray& GetInputArray() { return inputs; }
    GameInput* GetInputPresetCurrent() const { return currInput.Get(); }

    // Makes the first preset of that kind current; a kind that no preset has is ignored.
    void SetInputPreset(game::InputPreset preset);
    // Sets Enabled on the group's slots; None does nothing.
    void EnableInputGroup(InputGroup group, bool status);
    // Clears Valid on every slot.
    void ResetInputArray();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("InputPreset", &InputManager::InputPreset);
        v.Field("MobileInput", &InputManager::MobileInput);
        v.Field("FilterInput", &InputManager::FilterInput);
        v.Field("isCheck", &InputManager::isCheck);
    }

private:
    void ReportWrongKind(InputType type) const;

    static engine::Ref<InputManager> instance;
    mutable uint32_t wrongKindLogged = 0;  // one bit per slot
};

template <class T>
T InputManager::GetInput(InputType type, T defaultValue) const {
    const Input* slot = GetInput(type);
    if (!slot || !slot->Valid) return defaultValue;
    if (const T* value = std::get_if<T>(&slot->Value)) return *value;
    ReportWrongKind(type);
    return defaultValue;
}

}  // namespace game
