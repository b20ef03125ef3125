/*
 * Provides the shared input manager and runs its frame step: make the preset of the wanted kind
 * current, let it fill the slot array, and leave the slots for readers to query by type. OnCreate
 * readies the slots and collects the presets before one can become current. InputPreset is the
 * request and currInput the result, so writing InputPreset directly takes effect at the next
 * GameUpdate.
 */
#include "game/input/InputManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "game/camera/CameraInstance.h"
#include "game/input/presets/InputWrapper.h"
#include "game/input/touch/MobileControls.h"

namespace game {

engine::Ref<InputManager> InputManager::instance;

InputManager& InputManager::Instance() {
    if (InputManager* live = instance.Live()) return *live;
    InputManager& found = CameraInstance::CreateInstance<InputManager>(ObjectName);
    instance.Reset(&found);
    return found;
}

void InputManager::OnCreate() {
    instance.Reset(this);
    for (int i = 0; i < InputSlotCount; ++i) {
        Input& slot = inputs[size_t(i)];
        slot.Valid = false;
        // Type equals the index, which is why GetInput can use the type directly as a position in
        // the array.
        slot.Type = InputType(i);
        slot.Value = std::monostate{};
    }
    GameInputs.clear();
    // Component order matters: SetInputPreset takes the first preset of a kind.
    for (GameInput* preset : Owner().GetComponents<GameInput>()) GameInputs.emplace_back(preset);
    SetInputPreset(InputPreset);
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::OnStart() {
    const engine::DeviceInfo& device = engine::Device();
    // Only two of the four combinations act: a device without isCheck gets touch controls and
    // ThirdPerson, the editor with isCheck gets desktop input and FPS. Otherwise the stored
    // settings stand.
    if (!device.isEditor && !isCheck) {
        MobileInput = true;
        MobileControls& host = MobileControls::Instance();
        host.Owner().SetActive(true);
        host.SetEnabled(true);
        SetInputPreset(InputPreset::ThirdPerson);
    } else if (device.isEditor && isCheck) {
        MobileInput = false;
        MobileControls::Instance().Owner().SetActive(true);
        SetInputPreset(InputPreset::FPS);
    }
}

void InputManager::GameUpdate() {
    // Copied before the preset runs, so a change of MobileInput reaches the wrapper within the
    // same frame.
    InputWrapper::Mobile = MobileInput;
    IsValid = true;
    GameInput* preset = currInput.Live();
    // Asked before a possible switch, so the outgoing preset decides whether the old slots are
    // cleared. When it declines, earlier Valid flags stay set.
    if (preset && preset->ResetInputArray()) ResetInputArray();
    // If no preset has the wanted kind, the current one keeps running and the search is repeated
    // every frame.
    if (!preset || preset->PresetType() != InputPreset) {
        SetInputPreset(InputPreset);
        preset = currInput.Live();
    }
    if (preset) preset->UpdateInput(inputs);
}

const Input* InputManager::GetInput(InputType type) const {
    const int index = int(type);
    if (index < 0 || index >= InputSlotCount) return nullptr;
    return &inputs[size_t(index)];
}

Input* InputManager::GetInput(InputType type) {
    return const_cast<Input*>(static_cast<const InputManager*>(this)->GetInput(type));
}

void InputManager::SetInputPreset(game::InputPreset preset) {
    for (const engine::Ref<GameInput>& candidate : GameInputs) {
        GameInput* p = candidate.Live();
        if (p && p->PresetType() == preset) {
            currInput.Reset(p);
            InputPreset = preset;
            return;
        }
    }
}

void InputManager::EnableInputGroup(InputGroup group, bool status) {
    int first = 0, last = -1;
    switch (group) {
        case InputGroup::CameraMove: first = 0, last = 5; break;
        case InputGroup::Character: first = 6, last = 17; break;
        case InputGroup::All: first = 0, last = InputSlotCount - 1; break;
        default: return;
    }
    // Only Enabled changes; a value already filled stays valid and readable.
    for (int i = first; i <= last; ++i) inputs[size_t(i)].Enabled = status;
}

void InputManager::ResetInputArray() {
    for (Input& slot : inputs) slot.Valid = false;
}

void InputManager::ReportWrongKind(InputType type) const {
    // One bit per slot, and 19 slots fit in the 32 bits: Fire, slot 6, uses bit value 64. Each
    // slot is therefore logged at most once per manager.
    const uint32_t bit = 1u << uint32_t(type);
    if (wrongKindLogged & bit) return;
    wrongKindLogged |= bit;
    const char* name = engine::EnumName(type);
    engine::Log::Error(std::string("Input slot ") + (name ? name : "?") +
                       " holds a value of another kind; the reader's default is used");
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::InputManager, "InputManager");
