/*
 * Keeps a chain of reachability checks going, in which each check arranges the next. Online, a
 * timer of real time leads to the next check; offline no timer is set, and closing the alert leads
 * to it instead. watching_ stands for the pending timer and alert for the open alert, and each
 * keeps its own step from being started twice.
 */
#include "game/services/InternetCheck.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::InternetCheck, "InternetCheck");

namespace game {

void InternetCheck::OnStart() { ScheduleWatch(true); }

void InternetCheck::OnEnable() {
    // Back from being switched off: the watch ended with it.
    if (Started()) ScheduleWatch(true);
}

engine::Routine InternetCheck::WatchAfter(bool nextFrame) {
    if (nextFrame) {
        co_await engine::NextFrame{};
    } else {
        co_await engine::WaitRealSeconds{kPollSeconds};
    }
    // Cleared before the check, because ScheduleWatch returns early while a handle is held:
    // otherwise the online branch could not set the next timer and the polling would end here.
    watching_ = {};
    Internet();
}

void InternetCheck::ScheduleWatch(bool nextFrame) {
    if (watching_) return;
    watching_ = StartRoutine(WatchAfter(nextFrame));
}

void InternetCheck::Internet() { CheckConnection(); }

void InternetCheck::CheckConnection() {
    switch (engine::Device().internetReachability) {
        case engine::Reachability::NotReachable:
            engine::Log::Info("No internet connection");
            ShowNativeAlert();
            break;
        case engine::Reachability::ViaCarrier:
        case engine::Reachability::ViaLocalNetwork:
            ScheduleWatch(false);
            break;
    }
}

void InternetCheck::ShowNativeAlert() {
    // One alert at a time: a retry while it is open changes nothing.
    if (alert) return;
    engine::NativeAlert& a = engine::NativeAlert::Show(Owner().GetWorld(), "No Internet Connection", "Check Your Internet Connection And Try Again.");
    alert.Reset(&a);
    alertListener_ = a.OnComplete().Add(this, [this](int button) { OnAlertCompleteHandler(button); });
}

void InternetCheck::OnAlertCompleteHandler(int) {
    if (engine::NativeAlert* a = alert.Get()) a->OnComplete().Remove(alertListener_);
    alertListener_ = {};
    // Emptied before the new check, since ShowNativeAlert returns early while an alert is held and
    // a device still offline needs a fresh one.
    alert.Reset(nullptr);
    CheckConnection();
}

}  // namespace game
