#pragma once
// The taxi driver: 600 s at the wheel of a taxi in all. The clock runs from getting into a
// taxi until getting out of any vehicle or the hero's death, and what is left of it carries
// over rides and restarts.

#include "game/missions/Achievement.h"

namespace game {

class TaxiDriverAchievement : public Achievement {
public:
    static constexpr float DrivingTime = 600.f;

    float timeLeft = DrivingTime;
    bool isTimerOn = false;

    void Init() override;
    // The counter stored is the whole seconds driven.
    void SaveAchiev() override;
    void LoadAchiev() override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    void PlayerDeadEvent(int32_t type) override;

    void AfterFrame() override;
    void OnDestroy() override { isTimerOn = false; }

    template <class V>
    static void DescribeFields(V& v) {
        Achievement::DescribeFields(v);
        v.Field("timeLeft", &TaxiDriverAchievement::timeLeft);
        v.Field("isTimerOn", &TaxiDriverAchievement::isTimerOn);
    }
};

}  // namespace game
