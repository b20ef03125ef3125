#pragma once
// The phone's weather list: a watched video puts on the chosen weather, its sky and its
// particles, and by its place in the list the shadows and the sun (0 clear, 1 overcast, 2 dark,
// 3 overcast again; the rest keep the shadows and the sun as they are).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class WeatherScreen : public engine::Component {
public:
    struct WeatherData {
        std::string WeatherName;
        engine::Ref<engine::Text> WeatherNameTxt;
        engine::SpritePtr weatherRender;
        engine::Ref<engine::Image> WeatherIcon;
        engine::MaterialPtr SkyBox;
        // Optional.
        engine::Ref<engine::SceneObject> WeatherParticles;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("WeatherName", &WeatherData::WeatherName);
            v.Field("WeatherNameTxt", &WeatherData::WeatherNameTxt);
            v.Field("weatherRender", &WeatherData::weatherRender);
            v.Field("WeatherIcon", &WeatherData::WeatherIcon);
            v.Field("SkyBox", &WeatherData::SkyBox);
            v.Field("WeatherParticles", &WeatherData::WeatherParticles);
        }
    };

    std::vector<WeatherData> Weathers;
    int32_t WeatherIndex = 0;
    // The sun.
    engine::Ref<engine::SceneObject> directionalLight;

    // Each entry shows its name and its picture.
    void OnEnable() override;
    // Stores the choice and plays the video "Weather_mobile"; once watched the weather is put on.
    void WatchVideo2UnlockWeather(int32_t index);
    // Puts on the weather at WeatherIndex; an index past the list is logged and changes nothing.
    void ApplyWeather();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Weathers", &WeatherScreen::Weathers);
        v.Field("WeatherIndex", &WeatherScreen::WeatherIndex);
        v.Field("directionalLight", &WeatherScreen::directionalLight);
    }
};

}  // namespace game
