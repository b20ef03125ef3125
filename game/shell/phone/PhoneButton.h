#pragma once
// A phone key: a button's call without arguments passed on to the phone operation that takes
// one, with the key's text (a digit, a body part) or index (a weather).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PhoneCallCheatsManager;
class WeatherScreen;

class PhoneButton : public engine::Component {
public:
    engine::Ref<PhoneCallCheatsManager> Phone;
    engine::Ref<game::WeatherScreen> Weather;
    std::string Text;
    int32_t Index = 0;

    // PressDigitButton(Text), ImplementBodyPart(Text), WatchVideo2UnlockWeather(Index).
    void PressDigit();
    void BodyPart();
    void WatchWeather();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Phone", &PhoneButton::Phone);
        v.Field("Weather", &PhoneButton::Weather);
        v.Field("Text", &PhoneButton::Text);
        v.Field("Index", &PhoneButton::Index);
        v.Method("PressDigit", &PhoneButton::PressDigit);
        v.Method("BodyPart", &PhoneButton::BodyPart);
        v.Method("WatchWeather", &PhoneButton::WatchWeather);
    }
};

}  // namespace game
