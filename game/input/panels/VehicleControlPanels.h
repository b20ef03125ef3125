#pragma once
// The vehicle control panels. The bike, tank, mech and helicopter panels show their get-out
// button a while after they open (the get-in animation's length; 5 s for the helicopter) and
// hide it when they close; a panel switched off and on again while open still shows it on
// time, and a panel that closes first never shows it.

#include <stdexcept>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/input/panels/ControlButtonManager.h"
#include "game/input/panels/ControlPanel.h"
#include "game/input/panels/JoyPad.h"
#include "game/input/panels/Joystick.h"
#include "game/input/panels/TouchPad.h"

namespace game {

// Every Joystick and JoyPad below the panel, inactive ones included, on while it is open.
class CarControlPanel : public ControlPanel {
public:
    void OnOpen() override { SetControlsEnabled(true); }
    void OnClose() override { SetControlsEnabled(false); }

private:
    void SetControlsEnabled(bool enabled);
};

class GetOutButtonPanel : public ControlPanel {
public:
    static constexpr const char* DeferredShowMethod = "DefferedGetOutButtonActivate";

    engine::Ref<engine::SceneObject> GetOutButton;

    // Shows the get-out button (the delayed call).
    void DefferedGetOutButtonActivate();
    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        ControlPanel::DescribeFields(v);
        v.Field("GetOutButton", &GetOutButtonPanel::GetOutButton);
        v.Method("DefferedGetOutButtonActivate", &GetOutButtonPanel::DefferedGetOutButtonActivate);
    }

protected:
    void ShowGetOutButtonLater(float delay);
    // Ends a pending show and hides the button.
    void HideGetOutButton();

private:
    bool pending_ = false;
    double dueTime_ = 0;  // scaled game time of a pending show
};

class BikeControlPanel : public GetOutButtonPanel {
public:
    std::vector<engine::Ref<game::Joystick>> Joysticks;
    engine::Ref<game::ControlButtonManager> ButtonManager;
    float GetInAnimationLength = 0;

    void OnOpen() override;
    void OnClose() override;

    template <class V>
    static void DescribeFields(V& v) {
        GetOutButtonPanel::DescribeFields(v);
        v.Field("Joysticks", &BikeControlPanel::Joysticks);
        v.Field("ButtonManager", &BikeControlPanel::ButtonManager);
        v.Field("GetInAnimationLength", &BikeControlPanel::GetInAnimationLength);
    }
};

class TankControlPanel : public BikeControlPanel {
public:
    engine::Ref<engine::Image> ReloadIndicator;

    // The registered panel, or none (the tank gun then leaves its reload display alone).
    static TankControlPanel* Instance() { return instance.Live(); }
    void OnCreate() override { instance.Reset(this); }

    template <class V>
    static void DescribeFields(V& v) {
        BikeControlPanel::DescribeFields(v);
        v.Field("ReloadIndicator", &TankControlPanel::ReloadIndicator);
    }

private:
    static engine::Ref<TankControlPanel> instance;
};

class MechControlPanel : public GetOutButtonPanel {
public:
    engine::Ref<game::JoyPad> AimJoystick;
    engine::Ref<game::TouchPad> RotatePad;
    engine::Ref<game::Joystick> MoveJoystick;
    engine::Ref<engine::Image> ReloadIndicator;
    engine::Ref<engine::SceneObject> RotateRight, RotateLeft;
    bool isBigFoot = false;
    float GetInAnimationLength = 0;

    // The registered panel, or none: without one the error "MechControlPanel is not
    // initialized" is logged and the mech goes on without its panel.
    static MechControlPanel* Instance();
    void OnCreate() override { instance.Reset(this); }
    void OnOpen() override;
    void OnClose() override;
    // Shows the side-turn buttons (the big-foot mech).
    void EnableToSideRotationButtons();

    template <class V>
    static void DescribeFields(V& v) {
        GetOutButtonPanel::DescribeFields(v);
        v.Field("AimJoystick", &MechControlPanel::AimJoystick);
        v.Field("RotatePad", &MechControlPanel::RotatePad);
        v.Field("MoveJoystick", &MechControlPanel::MoveJoystick);
        v.Field("ReloadIndicator", &MechControlPanel::ReloadIndicator);
        v.Field("RotateRight", &MechControlPanel::RotateRight);
        v.Field("RotateLeft", &MechControlPanel::RotateLeft);
        v.Field("isBigFoot", &MechControlPanel::isBigFoot);
        v.Field("GetInAnimationLength", &MechControlPanel::GetInAnimationLength);
    }

private:
    static engine::Ref<MechControlPanel> instance;
};

class HelicopterControlPanel : public GetOutButtonPanel {
public:
    static constexpr float GetInAnimationLength = 5;

    engine::Ref<game::JoyPad> AimJoystick;
    engine::Ref<game::TouchPad> RotatePad;
    engine::Ref<game::Joystick> MoveJoystick;
    engine::Ref<engine::Image> ReloadIndicator;

    // Throws "HelicopterControlPanel is not initialized" when none is registered.
    static HelicopterControlPanel& Instance();
    // The registered panel, or none.
    static HelicopterControlPanel* InstanceOrNull() { return instance.Live(); }
    void OnCreate() override { instance.Reset(this); }
    void OnOpen() override;
    void OnClose() override { SetComponentActiveStatus(false); }
    // The aim pad off and the get-out button hidden either way; the rotate pad and the move
    // stick on exactly when `status`.
    void SetComponentActiveStatus(bool status);

    template <class V>
    static void DescribeFields(V& v) {
        GetOutButtonPanel::DescribeFields(v);
        v.Field("AimJoystick", &HelicopterControlPanel::AimJoystick);
        v.Field("RotatePad", &HelicopterControlPanel::RotatePad);
        v.Field("MoveJoystick", &HelicopterControlPanel::MoveJoystick);
        v.Field("ReloadIndicator", &HelicopterControlPanel::ReloadIndicator);
    }

private:
    static engine::Ref<HelicopterControlPanel> instance;
};

}  // namespace game
