/*
 * Switches the on-screen controls of the vehicle panels as they open and close, and times the
 * get-out button. GetOutButtonPanel holds the shared timer: opening schedules a delayed call by
 * name, closing cancels it, and switching the object back on restarts it from the stored due time.
 * The tank, mech and helicopter panels put themselves in a static reference on creation, and their
 * accessors read it.
 */
#include "game/input/panels/VehicleControlPanels.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/input/panels/CharacterControlPanel.h"

namespace game {

engine::Ref<TankControlPanel> TankControlPanel::instance;
engine::Ref<MechControlPanel> MechControlPanel::instance;
engine::Ref<HelicopterControlPanel> HelicopterControlPanel::instance;

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* object = o.Get()) object->SetActive(shown);
}

}  // namespace

void CarControlPanel::SetControlsEnabled(bool enabled) {
    for (Joystick* stick : GetComponentsInChildren<Joystick>(true)) stick->SetEnabled(enabled);
    for (JoyPad* pad : GetComponentsInChildren<JoyPad>(true)) pad->SetEnabled(enabled);
}

void GetOutButtonPanel::DefferedGetOutButtonActivate() {
    // Cleared so that a later OnEnable does not schedule the show again.
    pending_ = false;
    SetShown(GetOutButton, true);
}

void GetOutButtonPanel::ShowGetOutButtonLater(float delay) {
    // A repeated call replaces the earlier one, so at most one show is waiting.
    CancelInvoke(DeferredShowMethod);
    pending_ = true;
    // Kept as a point in time so that OnEnable can work out the rest: a 5 s delay set at 100 s is
    // due at 105, and switching back on at 102 leaves 3 s.
    dueTime_ = engine::Time::GameTime() + double(delay);
    Invoke(DeferredShowMethod, delay);
}

void GetOutButtonPanel::HideGetOutButton() {
    // With the flag left set, the next OnEnable would bring the button back on a closed panel.
    pending_ = false;
    CancelInvoke(DeferredShowMethod);
    SetShown(GetOutButton, false);
}

void GetOutButtonPanel::OnEnable() {
    // Switching the open panel off and on ends its delayed calls: the pending show is set up
    // again for the time that is left.
    if (!pending_ || IsInvoking(DeferredShowMethod)) return;
    const double left = dueTime_ - engine::Time::GameTime();
    // The time ran out while the panel was off, so the button appears at once.
    if (left <= 0) DefferedGetOutButtonActivate();
    else Invoke(DeferredShowMethod, float(left));
}

void BikeControlPanel::OnOpen() {
    for (const auto& stick : Joysticks)
        if (Joystick* s = stick.Get()) s->SetEnabled(true);
    if (ControlButtonManager* m = ButtonManager.Get()) m->SetEnabled(true);
    ShowGetOutButtonLater(GetInAnimationLength);
}

void BikeControlPanel::OnClose() {
    for (const auto& stick : Joysticks)
        if (Joystick* s = stick.Get()) s->SetEnabled(false);
    if (ControlButtonManager* m = ButtonManager.Get()) m->SetEnabled(false);
    HideGetOutButton();
}

MechControlPanel* MechControlPanel::Instance() {
    MechControlPanel* live = instance.Live();
    if (!live) engine::Log::Error("MechControlPanel is not initialized");
    return live;
}

void MechControlPanel::OnOpen() {
    LookMoveControls::Open(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get());
    ShowGetOutButtonLater(GetInAnimationLength);
}

void MechControlPanel::OnClose() {
    LookMoveControls::Close(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get());
    HideGetOutButton();
    // OnOpen does not show these two again; that takes another call of
    // EnableToSideRotationButtons.
    SetShown(RotateLeft, false);
    SetShown(RotateRight, false);
}

void MechControlPanel::EnableToSideRotationButtons() {
    SetShown(RotateLeft, true);
    SetShown(RotateRight, true);
}

HelicopterControlPanel& HelicopterControlPanel::Instance() {
    if (HelicopterControlPanel* live = instance.Live()) return *live;
    throw std::runtime_error("HelicopterControlPanel is not initialized");
}

void HelicopterControlPanel::OnOpen() {
    SetComponentActiveStatus(true);
    // Must come after SetComponentActiveStatus, which cancels a pending show whatever status it is
    // given.
    ShowGetOutButtonLater(GetInAnimationLength);
}

void HelicopterControlPanel::SetComponentActiveStatus(bool status) {
    if (JoyPad* aim = AimJoystick.Get()) aim->SetEnabled(false);
    HideGetOutButton();
    if (TouchPad* rotate = RotatePad.Get()) rotate->SetEnabled(status);
    if (Joystick* move = MoveJoystick.Get()) move->SetEnabled(status);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CarControlPanel, "CarControlPanel");
ENGINE_REGISTER_COMPONENT(game::BikeControlPanel, "BikeControlPanel");
ENGINE_REGISTER_COMPONENT(game::TankControlPanel, "TankControlPanel");
ENGINE_REGISTER_COMPONENT(game::MechControlPanel, "MechControlPanel");
ENGINE_REGISTER_COMPONENT(game::HelicopterControlPanel, "HelicopterControlPanel");
