#pragma once
// The phone's car list: each entry's button plays a rewarded video, and the watched video calls
// up the entry's car through the phone, as a dialled code would without the call.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class PhoneCallCheatsManager;

class CarsHandler_Mobile : public engine::Component {
public:
    struct CarsData {
        engine::Ref<engine::Button> CarRewardedBtn;
        engine::Ref<engine::Image> CarImage;
        engine::SpritePtr CarRender;
        // A code of the hub's cheat records.
        std::string Car_Cheat_Code;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("CarRewardedBtn", &CarsData::CarRewardedBtn);
            v.Field("CarImage", &CarsData::CarImage);
            v.Field("CarRender", &CarsData::CarRender);
            v.Field("Car_Cheat_Code", &CarsData::Car_Cheat_Code);
        }
    };

    std::string ADPlacement;
    engine::Ref<PhoneCallCheatsManager> PhoneCallCheats_Manager;
    std::vector<CarsData> Cars_Data;
    // The code chosen last.
    std::string Car2Spawn;

    // Binds each entry's button and shows its picture.
    void OnEnable() override;
    // Every listener of the entries' buttons goes.
    void OnDisable() override;
    // Stores the entry's code and plays the video; once watched the phone calls up the car.
    void ChooseCar(size_t entry);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ADPlacement", &CarsHandler_Mobile::ADPlacement);
        v.Field("PhoneCallCheats_Manager", &CarsHandler_Mobile::PhoneCallCheats_Manager);
        v.Field("Cars_Data", &CarsHandler_Mobile::Cars_Data);
        v.Field("Car2Spawn", &CarsHandler_Mobile::Car2Spawn);
    }
};

}  // namespace game
