#pragma once
// Holds the player behind the device's alert while it has no network: the scenes that carry
// it watch reachability and, offline, open "No Internet Connection" until the device is back.
// The alert reopens as soon as it is closed while still offline; online, the watch looks
// again once a second of real time (also while play is paused).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/NativeAlert.h"

namespace game {

class InternetCheck : public engine::Component {
public:
    static constexpr float kPollSeconds = 1.f;

    // The open alert, if any.
    engine::Ref<engine::NativeAlert> alert;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { watching_ = {}; }

    void Internet();
    void CheckConnection();
    void ShowNativeAlert();
    void OnAlertCompleteHandler(int button);
    // A button of the scene may call it.
    void Retry_Btn_Clicked() { CheckConnection(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Method("Internet", &InternetCheck::Internet);
        v.Method("Retry_Btn_Clicked", &InternetCheck::Retry_Btn_Clicked);
    }

private:
    engine::Routine WatchAfter(bool nextFrame);
    void ScheduleWatch(bool nextFrame);

    engine::RoutineHandle watching_;
    engine::EventHandle alertListener_;
};

}  // namespace game
