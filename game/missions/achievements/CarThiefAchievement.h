#pragma once
// The car thief: take the wheel of every model on its list. Each listed model counts once,
// when it is first entered; the models still to be taken are stored beside the record, so
// the list carries over a restart.

#include <vector>

#include "game/missions/Achievement.h"
#include "game/vehicles/VehicleList.h"

namespace game {

GAME_SAVE_NAMED(VehicleList);

class CarThiefAchievement : public Achievement {
public:
    std::vector<VehicleList> vehicleList;
    // The models still to be taken (editor data, then what is left of it).
    std::vector<VehicleList> carsYouNeed;

    static constexpr const char* CarsListSuffix = "CarsList";

    void Init() override;
    void SaveAchiev() override;
    void LoadAchiev() override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;

    template <class V>
    static void DescribeFields(V& v) {
        Achievement::DescribeFields(v);
        v.Field("vehicleList", &CarThiefAchievement::vehicleList);
        v.Field("carsYouNeed", &CarThiefAchievement::carsYouNeed);
    }
};

}  // namespace game
